#pragma once

namespace mdlKernelExtensionsDesktop {

// The hand-over when the program comes to the front: the recording timers stop, the running
// booking is closed (close True), the database is committed and the program's windows show again.
void AppActivate(bool close);

} // namespace mdlKernelExtensionsDesktop
