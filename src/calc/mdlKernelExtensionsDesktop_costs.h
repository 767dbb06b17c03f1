#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// Books a cost (amount 0 or more) or a revenue (negative) with today's date into the active
// project as a new rollback step, and brings the program's windows forward.
void AddCosts(const QString& text, double amount);

} // namespace mdlKernelExtensionsDesktop
