#include "calc/BookingRows.h"

#include "common/CCast.h"
#include "common/WallClock.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Row.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"

#include <QDate>
#include <algorithm>
#include <iterator>

namespace {

// The columns by position, so a long selection is read without looking up names.
enum Column {
    TKey = 1,
    ProjectKey,
    Program,
    StartDate,
    ProcessingDate,
    StartTime,
    ProcessingTime,
    EndTime,
    Time,
    Amount,
    Action,
    Day,
    Watched
};

const QString kSelect =
    QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, sProcessingDate, sStartTime, "
                   "sProcessingTime, sEndTime, sTime, dAmount, bAction, daStartDate, %1 "
                   "FROM T_SysActionLog")
        .arg(WatchedTimes::Column(QStringLiteral("T_SysActionLog")));

// What the stored text stands for: "-" stands for the other column's text.
QString orDash(const QString& stored, const fw::Row& rs, int otherwise) {
    return stored == QLatin1String("-") ? rs.text(otherwise) : stored;
}

// An activity of the manual watch is split at midnight; only another one may end on the next day.
bool endsNextDay(const BookingRow& row) {
    if (!row.action || row.watched)
        return false;
    // Most activities end after their start; only the others are read on the clock of their day.
    const QTime start = WallClock::storedTime(row.storedStartTime);
    const QTime end = WallClock::storedTime(row.endTime);
    return start.isValid() && end.isValid() && end < start &&
           WallClock::endsNextDay(row.startDate, row.storedStartTime, row.endTime);
}

QString nextDay(const QString& day) {
    return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

// The order of a selection in ascending date, end and activity order, by the day a row ends.
bool endsBefore(const BookingRow& row, const BookingRow& other) {
    if (row.endDay != other.endDay)
        return row.endDay < other.endDay;
    if (row.endTime != other.endTime)
        return row.endTime < other.endTime;
    return row.action < other.action;
}

} // namespace

QList<BookingRow> InOrderOfTheirEnds(QList<BookingRow> rows) {
    QList<BookingRow> nights;
    for (const BookingRow& row : rows) {
        if (row.overnight)
            nights << row;
    }
    if (nights.isEmpty())
        return rows;
    rows.removeIf([](const BookingRow& row) { return row.overnight; });
    std::stable_sort(nights.begin(), nights.end(), endsBefore);
    QList<BookingRow> ordered;
    ordered.reserve(rows.size() + nights.size());
    // Of rows that end alike, those of the day itself come first.
    std::merge(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
               std::make_move_iterator(nights.begin()), std::make_move_iterator(nights.end()),
               std::back_inserter(ordered), endsBefore);
    return ordered;
}

QList<BookingRow> ReadBookingRows(const LogQuery& query) {
    ActionLog::EnsureViewIndex();
    SqlPart statement{kSelect, {}};
    statement += query.where();
    statement.text += query.order();
    QList<BookingRow> rows;
    mdlMain::ActiveConnection().forEachRow(
        statement.text, statement.params, [&rows](const fw::Row& rs) {
            BookingRow row;
            row.key = rs.number(TKey);
            row.projectKey = rs.number(ProjectKey);
            row.action = rs.value(Action).toInt() != 0;
            if (row.action)
                row.text = CCast::CastFromDB(rs.text(Program));
            row.startDate = orDash(rs.text(StartDate), rs, ProcessingDate);
            row.storedStartTime = rs.text(StartTime);
            row.startTime = orDash(row.storedStartTime, rs, ProcessingTime);
            row.endTime = rs.text(EndTime);
            row.time = rs.text(Time);
            row.amount = rs.number(Amount);
            row.day = rs.text(Day);
            row.watched = rs.value(Watched).toInt() != 0;
            row.overnight = endsNextDay(row);
            row.endDay = row.overnight ? nextDay(row.day) : row.day;
            rows << std::move(row);
        });
    return rows;
}
