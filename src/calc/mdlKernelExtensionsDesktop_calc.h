#pragma once

namespace mdlKernelExtensionsDesktop {

// Recalculates the activities of the active project with its calculation options; filtered
// limits it to the bookings under the current filter.
void CalculateActionTimes(bool filtered);

} // namespace mdlKernelExtensionsDesktop
