#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// The hand-over when the program comes to the front: the recording timers stop, the running
// booking is closed and bookings left open are repaired and committed (closeBooking), and the
// program's windows come back. Without closeBooking it only pulls the program forward; the
// activation that follows does the closing.
void AppActivate(bool closeBooking);

// Brings the program's own process to the front; neither text selects the process.
void BringProcessForward(const QString& name, const QString& creator);

} // namespace mdlKernelExtensionsDesktop
