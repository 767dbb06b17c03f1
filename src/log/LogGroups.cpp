#include "log/LogGroups.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/mdlMain_dates.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "log/ActionLog.h"
#include "log/Log.h"
#include "log/LogKeptDays.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogSumsTable.h"
#include "log/NegativeLengths.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace {

// The start date as the list shows it: a booking stored without one shows its processing date.
QString shownDate(const QString& table = {}) {
    return QStringLiteral(
               "(CASE WHEN %1sStartDate = '-' THEN %1sProcessingDate ELSE %1sStartDate END)")
        .arg(table);
}

// shown: the SQL of the start date as the list shows it.
QString keyOf(int kind, const QString& calcKeys, const QString& shown) {
    switch (Aggregate(kind)) {
    case Aggregate::Booking:
        return QStringLiteral("sProgram");
    case Aggregate::Type:
        return QStringLiteral("(CASE WHEN IFNULL(bAction, 0) = 1 THEN (CASE WHEN dProjectKey IN "
                              "(%1) THEN 'CalcAction' ELSE 'Action' END) WHEN sEndTime <> '-' "
                              "THEN 'Program' WHEN dAmount >= 0 THEN 'Cost' ELSE 'Exchange' END)")
            .arg(calcKeys);
    case Aggregate::Day:
        return shown;
    case Aggregate::Week:
        // The Thursday of the date's calendar week names the week and its year.
        return QStringLiteral("date(daStartDate, '-3 days', 'weekday 4')");
    case Aggregate::Month:
        return QStringLiteral("substr(%1, 4, 7)").arg(shown);
    case Aggregate::Year:
        return QStringLiteral("substr(%1, -4)").arg(shown);
    }
    return {};
}

// Which booking of a group is its last one, and where the group stands among the others.
QString lastOf(int kind) {
    return LogSumsTable::lastBooking(kind > int(Aggregate::Type));
}

QString groupOrder(int kind) {
    if (kind == int(Aggregate::Booking))
        return QStringLiteral("g.groupKey");
    if (kind == int(Aggregate::Type))
        return QStringLiteral("g.firstAction, g.firstEnd, g.firstAmount");
    return QStringLiteral("g.firstDate");
}

QString calcKeyList(const LogQuery& query, LogRowWriter& options, QVariantList& params) {
    QStringList marks{QStringLiteral("NULL")};
    for (qint64 key : query.projectKeys) {
        if (options.calcPrice(double(key)) == 0)
            continue;
        marks << QStringLiteral("?");
        params << key;
    }
    return marks.join(QStringLiteral(", "));
}

QDate dateOf(const QString& german) {
    QDate date;
    fw::Regional::readDayMonthYear(german, date);
    return date;
}

// ", TOTAL(...) AS countedSeconds, TOTAL(...) AS countedCents": the sums of the bookings the
// totals count; nothing where they count all.
SqlPart countedSums(const SqlPart& counted, const QString& seconds, const QString& cents) {
    if (counted.isEmpty())
        return {};
    const QString when = QLatin1String("CASE WHEN ") + counted.text + QLatin1String(" THEN ");
    return {QLatin1String(", TOTAL(") + when + seconds +
                QLatin1String(" END) AS countedSeconds, TOTAL(") + when + cents +
                QLatin1String(" END) AS countedCents"),
            counted.params + counted.params};
}

// The outer columns of the counted sums.
QString countedColumns(const SqlPart& counted) {
    return counted.isEmpty()
               ? QStringLiteral("g.seconds AS countedSeconds, g.cents AS countedCents")
               : QStringLiteral("g.countedSeconds, g.countedCents");
}

// The group's columns and its last booking "a", from every booking of the selection.
SqlPart fromBookings(const LogQuery& query, int kind, LogRowWriter& options,
                     const SqlPart& counted) {
    SqlPart part;
    // Only the kinds of bookings name the projects priced by calculation; no other key may bind
    // their keys.
    const QString calcKeys =
        kind == int(Aggregate::Type) ? calcKeyList(query, options, part.params) : QString();
    const QString groupKey = keyOf(kind, calcKeys, shownDate());
    const SqlPart where = query.where();
    const SqlPart countedPart =
        countedSums(counted, LogQuery::secondsOfTime(), LogQuery::centsOfAmount());
    part.text = QLatin1String("SELECT a.TKey, a.dProjectKey, a.sProgram, a.sEndTime, a.bAction, "
                              "g.groupKey, g.seconds, g.cents, ") +
                countedColumns(counted) + QLatin1String(", g.latest, ") +
                shownDate(QStringLiteral("a.")) + QLatin1String(" AS shownDate FROM (SELECT ") +
                groupKey + QLatin1String(" AS groupKey, MAX(") + lastOf(kind) +
                QLatin1String(") AS last, TOTAL(") + LogQuery::secondsOfTime() +
                QLatin1String(") AS seconds, TOTAL(") + LogQuery::centsOfAmount() +
                QLatin1String(") AS cents") + countedPart.text +
                QLatin1String(", MAX(daStartDate) AS latest, MIN(daStartDate) AS firstDate, "
                              "MIN(IFNULL(bAction, 0)) AS firstAction, MIN(sEndTime) AS firstEnd, "
                              "MIN(dAmount) AS firstAmount FROM T_SysActionLog") +
                where.text +
                QLatin1String(" GROUP BY groupKey) g JOIN T_SysActionLog a ON a.TKey = "
                              "CAST(substr(g.last, -20) AS INTEGER) ORDER BY ") +
                groupOrder(kind);
    part.params += countedPart.params;
    part.params += where.params;
    return part;
}

// The group's sums, last booking and ordering values of the kind from the rows of a kept table.
QString keptColumns(int kind) {
    if (kind >= int(Aggregate::Day))
        return QStringLiteral("MAX(daStartDate) AS latest, MIN(daStartDate) AS firstDate");
    return QStringLiteral("MAX(daLatest) AS latest, MIN(IFNULL(bAction, 0)) AS firstAction, "
                          "MIN(sFirstEnd) AS firstEnd, MIN(dFirstAmount) AS firstAmount");
}

// The same groups from the kept sums: by day, week, month or year from the rows of days, by text
// or kind from the rows of texts. Each row holds the last booking of its class, so each group's
// last booking is the greatest of its rows. The rows of days carry the columns shown of it; by
// text or kind it is read from the bookings.
SqlPart fromKeptSums(const LogQuery& query, int kind, LogRowWriter& options,
                     const SqlPart& counted) {
    const bool byDay = kind >= int(Aggregate::Day);
    SqlPart part;
    const QString calcKeys =
        kind == int(Aggregate::Type) ? calcKeyList(query, options, part.params) : QString();
    const QString last = byDay
                             ? QStringLiteral("g.last")
                             : QLatin1String("a.TKey, a.dProjectKey, a.sProgram, a.sEndTime, "
                                             "a.bAction, ") +
                                   shownDate(QStringLiteral("a.")) + QLatin1String(" AS shownDate");
    const QString join = byDay ? QString()
                               : QStringLiteral(" JOIN T_SysActionLog a ON a.TKey = "
                                                "CAST(substr(g.last, -20) AS INTEGER)");
    const SqlPart countedPart =
        countedSums(counted, QStringLiteral("iSeconds"), QStringLiteral("iCents + dBeyondCents"));
    part.text =
        QLatin1String("SELECT ") + last + QLatin1String(", g.groupKey, g.seconds, g.cents, ") +
        countedColumns(counted) + QLatin1String(", g.latest FROM (SELECT ") +
        keyOf(kind, calcKeys, LogKeptDays::shownDate()) +
        QLatin1String(" AS groupKey, MAX(sLast) AS last, TOTAL(iSeconds) AS seconds, "
                      "TOTAL(iCents + dBeyondCents) AS cents") +
        countedPart.text + QLatin1String(", ") + keptColumns(kind) + QLatin1String(" FROM ") +
        QLatin1String(byDay ? LogSumsTable::kTable : LogSumsTable::kProgramTable);
    part.params += countedPart.params;
    part += query.where();
    part.text += QLatin1String(" AND iRows > 0 GROUP BY groupKey) g") + join +
                 QLatin1String(" ORDER BY ") + groupOrder(kind);
    return part;
}

// The last booking's columns of a group read from its booking row.
void readBooking(const fw::RecordSet& rs, AggregateRow& row, QString& shown) {
    row.dAggTKey = rs.number(QStringLiteral("TKey"));
    row.dProjectKey = rs.number(QStringLiteral("dProjectKey"));
    row.sAggProgram = CCast::CastFromDB(rs.text(QStringLiteral("sProgram")));
    row.sAggEndTime = rs.text(QStringLiteral("sEndTime"));
    row.bAggAction = rs.boolean(QStringLiteral("bAction"));
    shown = rs.text(QStringLiteral("shownDate"));
}

// The same columns as the row of days carries them. Its bookings show the day they are kept
// under.
void readCarried(const fw::RecordSet& rs, AggregateRow& row, QString& shown) {
    const LogSumsTable::DayLast last = LogSumsTable::readDayLast(rs.text(QStringLiteral("last")));
    row.dAggTKey = last.key.toDouble();
    row.dProjectKey = last.project.toDouble();
    row.sAggProgram = CCast::CastFromDB(last.text);
    row.sAggEndTime = last.endTime;
    row.bAggAction = fw::RecordSet::booleanOf(last.action);
    shown = last.day.mid(8, 2) + QLatin1Char('.') + last.day.mid(5, 2) + QLatin1Char('.') +
            last.day.left(4);
}

// Whether the kept sums answer the groups: a view without a text or date filter, and for groups
// of days one whose bookings all show the day they are kept under. Their stale rows are set
// right first; where that fails, the groups are read from the bookings.
bool groupsKeptSums(const LogQuery& query, int kind, fw::Database& db) {
    const bool byDay = kind >= int(Aggregate::Day);
    if (!LogSumsTable::answers(query) || !LogSumsTable::ensure(db))
        return false;
    if (byDay && !LogKeptDays::allMatch(query, db))
        return false;
    try {
        LogSumsTable::refresh(db, query, byDay);
        return true;
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcLog) << "groups read from every booking, the kept sums were not set right:"
                         << error.what();
        return false;
    }
}

// The seconds a group's bookings with a negative stored length add beyond what the sums counted
// of them, by group.
// counted: a condition that the bookings must meet besides the selection's, or empty.
QHash<QString, qint64> negativeLengthsByGroup(fw::Database& db, const LogQuery& query, int kind,
                                              LogRowWriter& options, const SqlPart& counted = {}) {
    SqlPart group;
    const QString calcKeys =
        kind == int(Aggregate::Type) ? calcKeyList(query, options, group.params) : QString();
    group.text = keyOf(kind, calcKeys, shownDate());
    SqlPart where = query.where();
    if (!counted.isEmpty())
        where += SqlPart{QLatin1String(" AND ") + counted.text, counted.params};
    QHash<QString, qint64> seconds;
    for (const NegativeLengths::Booking& booking : NegativeLengths::under(db, where, group))
        seconds[booking.group.toString()] += booking.seconds;
    return seconds;
}

} // namespace

namespace mdlMain {

QList<AggregateRow> FillRecordedProgramsAggregateNSub(const LogQuery& query, int kind,
                                                      LogRowWriter& options,
                                                      const SqlPart& counted) {
    if (kind < int(Aggregate::Booking) || kind > int(Aggregate::Year))
        return {};
    ActionLog::EnsureViewIndex();
    fw::Database& db = ActiveConnection();
    const bool kept = groupsKeptSums(query, kind, db);
    const SqlPart statement = kept ? fromKeptSums(query, kind, options, counted)
                                   : fromBookings(query, kind, options, counted);
    const auto readLast = kept && kind >= int(Aggregate::Day) ? readCarried : readBooking;
    const QHash<QString, qint64> negative = negativeLengthsByGroup(db, query, kind, options);
    const QHash<QString, qint64> countedNegative =
        counted.isEmpty() ? negative : negativeLengthsByGroup(db, query, kind, options, counted);
    QList<AggregateRow> rows;
    for (fw::RecordSet rs = db.select(statement.text, statement.params); !rs.eof(); rs.moveNext()) {
        AggregateRow row;
        QString shown;
        readLast(rs, row, shown);
        const QString groupKey = rs.text(QStringLiteral("groupKey"));
        row.seconds = rs.integer(QStringLiteral("seconds")) + negative.value(groupKey);
        row.countedSeconds =
            rs.integer(QStringLiteral("countedSeconds")) + countedNegative.value(groupKey);
        row.countedAmount = rs.number(QStringLiteral("countedCents")) / 100.0;
        row.sAggTime = CTime::GetFormatedTimeFromSeconds(int(row.seconds), false);
        row.dAggAmount = rs.number(QStringLiteral("cents")) / 100.0;
        row.aggDate =
            QDate::fromString(rs.text(QStringLiteral("latest")), QStringLiteral("yyyy-MM-dd"));
        row.sAggStartDate = row.aggDate.isValid() ? mdlMain::FormatDateToGerman(row.aggDate, false)
                                                  : CCast::CastFromDB(shown);
        row.dAggPrice = options.rate(row.sAggProgram, row.dProjectKey, row.bAggAction);
        rows << row;
    }
    return rows;
}

void FillRecordedProgramsAggregateSort(const QString& key, QList<AggregateRow>& rows,
                                       bool ascending) {
    auto ordered = [ascending](const auto& a, const auto& b) { return ascending ? a < b : b < a; };
    if (key == QLatin1String("dAmount"))
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const AggregateRow& a, const AggregateRow& b) {
                             return ordered(a.dAggAmount, b.dAggAmount);
                         });
    else if (key == QLatin1String("sTime"))
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const AggregateRow& a, const AggregateRow& b) {
                             return ordered(a.seconds, b.seconds);
                         });
    else if (key == QLatin1String("sDate"))
        // A date that cannot be read counts as the earliest.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const AggregateRow& a, const AggregateRow& b) {
                             return ordered(dateOf(a.sAggStartDate).toJulianDay(),
                                            dateOf(b.sAggStartDate).toJulianDay());
                         });
}

} // namespace mdlMain
