#pragma once

namespace mdlMain {

// Links the times of the activities under the main list's filter once, within each day and each
// project: an activity starts where the one before it on its day ended (simple). Continuous
// linking also ends a day's last activity at "23:59:59 Uhr" and starts the next day's first at
// "00:00:00 Uhr". The activities are walked by date and end time, whatever the list shows.
void LinkActionTimes(bool simple);

} // namespace mdlMain
