#include "mainwindow/DrillDown.h"

#include "common/mdlMain_dates.h"

#include <QDate>

namespace DrillDown {

namespace {

QString german(const QDate& date) {
    return mdlMain::FormatDateToGerman(date, false);
}

struct InYear {
    QString text;
    bool valid = false;
};

// A filter date with "*" for the year: filled in with the year when that names a date, else
// kept with ".*" for the year. Without "*" it stays as it is.
InYear inYear(QString pattern, int year) {
    if (!pattern.contains(QLatin1Char('*')))
        return {pattern, false};
    if (!pattern.contains(QStringLiteral(".*")))
        pattern.replace(pattern.indexOf(QLatin1Char('*')), 1, QStringLiteral(".*"));
    QString filled = pattern;
    filled.replace(filled.indexOf(QLatin1Char('*')), 1, QString::number(year));
    if (mdlMain::FormatDateToSystem(filled).isEmpty())
        return {pattern, false};
    return {filled, true};
}

} // namespace

Range DateRange(int grouping, const QDate& date) {
    switch (grouping) {
    case 3: {
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {german(monday), german(monday.addDays(6))};
    }
    case 4: {
        const QDate first(date.year(), date.month(), 1);
        return {german(first), german(first.addMonths(1).addDays(-1))};
    }
    default:
        return {german(date), german(date)};
    }
}

Range YearRange(int year, const QString& filterDate1, const QString& filterDate2) {
    const InYear first = inYear(filterDate1, year);
    const InYear last = inYear(filterDate2, year);
    if (!first.valid && !last.valid) {
        const QString y = QString::number(year);
        return {QStringLiteral("01.01.") + y, QStringLiteral("31.12.") + y};
    }
    return {first.text, last.text};
}

} // namespace DrillDown
