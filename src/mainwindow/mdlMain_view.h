#pragma once

#include <QString>

namespace mdlMain {

// The date and time window of the main list's view (the bookings recorded during an activity);
// empty = none.
extern QString sgStartDateView;
extern QString sgStartTimeView;
extern QString sgEndTimeView;

} // namespace mdlMain
