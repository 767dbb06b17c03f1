#pragma once

#include <QDate>
#include <QString>

// The date range of a cumulated row's group, for the detail view of its bookings.
namespace DrillDown {

struct Range {
    QString first;
    QString last;
};

// The group of a row dated `date` under the grouping 2 (day), 3 (week, Monday to Sunday as the
// grouping counts weeks) or 4 (month, first to last day), as dd.mm.yyyy.
Range DateRange(int grouping, const QDate& date);
// The year grouping: a filter date holding "*" names the day in the row's year; when neither
// does, the whole year.
Range YearRange(int year, const QString& filterDate1, const QString& filterDate2);

} // namespace DrillDown
