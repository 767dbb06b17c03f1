#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class LogQuery;
class LogRowWriter;
struct LogTotalsLabels;
struct LogView;

// The totals of a view as the main window shows them under the list, summed by the database.
// Activities take precedence over program time (they stand for the same work), unless the view
// shows program time only; costs and revenues always count. Each amount is rounded
// commercially before it is added.
struct LogSums {
    qint64 seconds = 0;
    double amount = 0;
    bool hasActivities = false;
    // Activities were summed in place of program time.
    bool activitiesWin = false;
    // The projects of the summed bookings.
    QList<double> projectKeys;

    // The options "FilterCalcActionsOnly", "FilterCalcWithoutActionsOnly" and
    // "FilterProgramsOnly" decide which activities count and whether program time wins.
    static LogSums of(const LogQuery& query, LogRowWriter& options);
};

namespace mdlMain {

// Writes working time, net total, VAT and gross total of the view into the labels and brings
// the budget display up to date. setName: the listed project set, empty for a project.
void SetTimeAmountInProjectWindow(const LogTotalsLabels& labels, const LogView& view,
                                  const QString& setName, const LogQuery& query);
// Empties the labels, so no total of an earlier view stands beside a list that was not filled.
void ClearTotals(const LogTotalsLabels& labels);

} // namespace mdlMain
