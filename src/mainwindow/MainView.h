#pragma once

#include <QString>

// What other windows read of and ask from the main window's action-log view. The view itself
// (list, totals, budget bar, cumulated view, copy and move window) is the main window's own
// work; until it is built the list reads as empty.
namespace MainView {

// Refills the action-log list of the active project or set, with its totals and budget display.
void FillLog(bool paged, const QString& startDate, const QString& startTime,
             const QString& endTime);
void ScrollListToTop();
void RemoveAllRows();
int RowCount();
// The caption of the budget bar's label: the used share followed by "% vom Budget".
QString PercentCaption();
// The check box of the cumulated view is on.
bool Aggregated();
// The modal window that copies or moves the list's selected bookings into another project.
void ShowCopyMove();

} // namespace MainView
