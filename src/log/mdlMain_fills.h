#pragma once

#include <QString>

#include <QtGlobal>

class CProjects;
namespace fw {
class ListBox;
}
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

// The row tag of a cumulated row, whose cell 6 is the group's price and not a booking key.
inline const QString kAggregateRow = QStringLiteral("Aggregate");
// The booking key of a main list row; 0 for a cumulated row or a row that is not there. Every
// reader of a row's key goes through here.
qint64 BookingKeyOfRow(const fw::ListBox& list, int row);

// "CalcAction", "Action", "Program", "Cost" or "Exchange" for booking i of a result.
QString GetProgramLogType(const CProjects& result, int i);
// Appends booking i of a result as a main list row.
void FillRecordetProgramsSub(const LogTargets& targets, const CProjects& result, int i);

// The selection of a fill: the view's kinds (from the options), filter, sort and drill-down
// window over the set's members or the active project; costs, revenues and activities are
// switched on by the cumulated views where they need them.
LogQuery ViewQuery(const LogView& view, const QString& setName, const QString& viewDate,
                   const QString& viewStartTime, const QString& viewEndTime);
// The selection of the bookings that the groups of the cumulated view hold, in the order in
// which the groups are read.
LogQuery GroupsQuery(const LogView& view, const QString& setName, const QString& viewDate,
                     const QString& viewStartTime, const QString& viewEndTime);
// The bookings the view shows: those its groups hold where it is cumulated.
LogQuery ShownQuery(const LogView& view, const QString& setName, const QString& viewDate,
                    const QString& viewStartTime, const QString& viewEndTime);

} // namespace mdlMain
