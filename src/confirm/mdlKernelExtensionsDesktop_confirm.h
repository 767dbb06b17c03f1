#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// Asks the message under the title in the yes/no window and returns when the window has closed.
// OK carries out the operation of the mode (with the parameter, where the mode reads one) before
// the window closes; "Abbrechen" changes nothing. The asker is not told which was pressed.
void DisplayMessageYesNo(const QString& message, const QString& title, const QString& mode,
                         const QString& parameter);

} // namespace mdlKernelExtensionsDesktop
