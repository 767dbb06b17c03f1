#pragma once

#include <QString>

struct LogSums;

namespace mdlMain {

// The totals of the main window's current view and the budget of the active target, written
// whenever the main window computes its totals and its budget display.
extern double dgBudget;
extern double dgCompleteAmount;
// The total duration of the view as "HH:MM:SS"; empty when the view holds no timed booking.
extern QString sgCompleteTime;

} // namespace mdlMain

namespace mdlKernelExtensionsDesktop {

// The view's total time ("00:00:00" when nothing was summed) or, with amount, its total amount
// with two decimals and a decimal comma, from the sums of its rows. Activities take precedence
// over the program time they were made from; costs and revenues always count. The time call
// also shows the main window's icon that says activities took precedence (hidden where a project
// of the view holds activities only); both calls keep their total in the globals above.
QString CalculateAllTimeAmount(bool amount, const QString& setName, const LogSums& sums);

} // namespace mdlKernelExtensionsDesktop
