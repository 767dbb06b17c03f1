#pragma once

namespace mdlMain {

// Opens the activity window "Tätigkeit hinterlegen" over the program bookings since the last
// activity, or shows why it cannot.
void ShowTemplateWindow();
// Opens the activity window for the time of a stop of the manual watch, also while the main list
// has a cost, a revenue or an activity selected: the watch books its own times, never the
// selected row, so its time is not lost to a refusal about the row.
void ShowWatchedTimeWindow();

} // namespace mdlMain
