#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// The heading of the list's text column for the ticked kind boxes: activities, programs, costs,
// revenues.
QString ColumnHeading(bool actions, bool programs, bool costs, bool exchanges);

// Heads the main list's text column after the view boxes and shows or hides the start and end
// columns after the display options.
void DisplayColumns();

} // namespace mdlKernelExtensionsDesktop
