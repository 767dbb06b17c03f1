#pragma once

#include <QStringList>

namespace mdlKernelExtensionsDesktop {

// Recalculates the activities of the active project with its calculation options; filtered
// limits it to the bookings under the current filter.
void CalculateActionTimes(bool filtered);
// The same for the activities that bookings of the changed days (yyyy-mm-dd) shape, after a
// change that kept the calculation options: the same values, without a walk over every day.
void CalculateActionTimesOnDays(const QStringList& changed, bool filtered);
// Rebuilds each activity from the program bookings before it on its day: linked keeps the
// activity's own times, priced prices it at the project's rate.
void CalculateActions(bool linked, bool priced, bool filtered);
// Reprices the activities of a project that holds no program time from their own times.
void CalculateActionsOnly(bool filtered);

} // namespace mdlKernelExtensionsDesktop
