#pragma once

#include "log/LogQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

class LogRowWriter;

// One row of the cumulated view: a group of bookings with their summed duration and amount.
struct AggregateRow {
    // The last booking of the group in the view's order: its key, text, project, flag, end.
    double dAggTKey = 0;
    QString sAggProgram;
    double dProjectKey = 0;
    bool bAggAction = false;
    QString sAggEndTime;
    qint64 seconds = 0;
    // "hh:mm:ss", more hour digits when needed.
    QString sAggTime;
    // The sum of the amounts, each rounded commercially first.
    double dAggAmount = 0;
    // The latest start date of the group, dd.mm.yyyy, and as a date where it is one.
    QString sAggStartDate;
    QDate aggDate;
    // The hourly rate of the last booking in its own project.
    double dAggPrice = 0;
    // Of the group's length and amount, what the view's totals count.
    qint64 countedSeconds = 0;
    double countedAmount = 0;
};

// The cumulated kinds of the main list, as the popup lists them.
enum class Aggregate { Booking = 0, Type = 1, Day = 2, Week = 3, Month = 4, Year = 5 };

namespace mdlMain {

// The groups of the selection for the kind (0 "Buchung" ... 5 "Jahr"), summed by the database,
// in the order in which the view meets them. Week groups are calendar weeks of one year (ISO).
// counted: the condition on the bookings the view's totals count (LogSums::counted), empty for
// all.
QList<AggregateRow> FillRecordedProgramsAggregateNSub(const LogQuery& query, int kind,
                                                      LogRowWriter& options,
                                                      const SqlPart& counted = {});
// Orders the groups by "sDate", "sTime" or "dAmount"; groups with equal values keep their
// order; any other key leaves the order as it is.
void FillRecordedProgramsAggregateSort(const QString& key, QList<AggregateRow>& rows,
                                       bool ascending);

} // namespace mdlMain
