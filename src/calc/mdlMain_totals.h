#pragma once

#include <QString>

namespace mdlMain {

// The totals of the main window's current view and the budget of the active target, written
// whenever the main window computes its totals and its budget display.
extern double dgBudget;
extern double dgCompleteAmount;
// The total duration of the view as "HH:MM:SS"; empty when the view holds no timed booking.
extern QString sgCompleteTime;

} // namespace mdlMain
