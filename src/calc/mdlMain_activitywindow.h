#pragma once

#include "db/WaitingWatch.h"

namespace fw {
class Database;
}

namespace mdlMain {

// Opens the activity window "Tätigkeit hinterlegen" over the program bookings since the last
// activity, or shows why it cannot.
void ShowTemplateWindow();
// Opens the activity window for the time of a stop of the manual watch in the project it ran in,
// also while the main list has a cost, a revenue or an activity selected, or the navigator shows
// another project or a set: the watch books its own times, never the selected row, so its time is
// not lost to a refusal about the row or the set. Where that project is gone, says so: the user
// chooses the project in the window.
void ShowWatchedTimeWindow(const QString& project);
// Opens the activity window again for the watch's time that a program which ended before its text
// was booked left kept, in the project it was stopped in; nothing when none waits.
void ShowKeptWatchedTime();
// Opens the activity window for the watch's time, with the text typed so far, in the project it
// ran in (or, where that is gone, says so as ShowWatchedTimeWindow does); nothing without a part.
void AskForWatchedTime(const WaitingWatch::Kept& watched);
// Stops the running watch at this moment without the activity window, and gives its time with
// that which waits for its text, for AskForWatchedTime.
WaitingWatch::Kept TakeWatchedTime();
// Keeps the watch's time that waits for its text, and that of the running watch, with the commit
// of db (before it).
void KeepWaitingWatch(fw::Database& db);

} // namespace mdlMain
