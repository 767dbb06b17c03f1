#pragma once

#include <QString>

namespace mdlMain {

// The front program or document of the previous recording tick, and of the current one.
extern QString sgPreviousProcess;
extern QString sgActualFrontProcessName;
// Start time of the running booking, as FormatTimeToGerman writes it.
extern QString sgActiveStartTime;
// The mouse position at the last idle check.
extern double dgLastMouseX;
extern double dgLastMouseY;

// Closes every booking that is still running: now when it started today, otherwise at
// "23:59:59 Uhr" of its own day, priced with its own project. Nothing is committed.
void CloseRunningBookings();

} // namespace mdlMain
