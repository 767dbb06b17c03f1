#pragma once

#include <QString>

class CProjects;
class LogQuery;
struct LogTargets;
struct LogView;

// The fills of the main list: booking by booking, or cumulated by text, kind, day, week,
// month or year. The main window passes its list, labels and pictures and its view globals.
namespace mdlMain {

// The bookings of the project set setName, or of view.activeProject when it is empty: one page
// of them (paged) or all, then the totals of the whole view unless only the page turned.
// viewDate, viewStartTime, viewEndTime: the drill-down window, in force when all are given.
void FillRecordedPrograms(const LogTargets& targets, const LogView& view, const QString& setName,
                          bool paged, const QString& viewDate, const QString& viewStartTime,
                          const QString& viewEndTime);
// One row per group of bookings, grouped by view.aggregate, then the totals.
void FillRecordedProgramsAggregate(const LogTargets& targets, const LogView& view,
                                   const QString& setName, const QString& viewDate,
                                   const QString& viewStartTime, const QString& viewEndTime);

// "CalcAction", "Action", "Program", "Cost" or "Exchange" for booking i of a result.
QString GetProgramLogType(const CProjects& result, int i);
// Appends booking i of a result as a main list row.
void FillRecordetProgramsSub(const LogTargets& targets, const CProjects& result, int i);

// The selection of a fill: the view's kinds (from the options), filter, sort and drill-down
// window over the set's members or the active project; costs, revenues and activities are
// switched on by the cumulated views where they need them.
LogQuery ViewQuery(const LogView& view, const QString& setName, const QString& viewDate,
                   const QString& viewStartTime, const QString& viewEndTime);

} // namespace mdlMain
