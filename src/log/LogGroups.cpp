#include "log/LogGroups.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/mdlMain_dates.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"

#include <QDate>

#include <algorithm>

namespace {

// The start date as the list shows it: a booking stored without one shows its processing date.
QString shownDate(const QString& table = {}) {
    return QStringLiteral(
               "(CASE WHEN %1sStartDate = '-' THEN %1sProcessingDate ELSE %1sStartDate END)")
        .arg(table);
}

QString keyOf(int kind, const QString& calcKeys) {
    switch (Aggregate(kind)) {
    case Aggregate::Booking:
        return QStringLiteral("sProgram");
    case Aggregate::Type:
        return QStringLiteral("(CASE WHEN IFNULL(bAction, 0) = 1 THEN (CASE WHEN dProjectKey IN "
                              "(%1) THEN 'CalcAction' ELSE 'Action' END) WHEN sEndTime <> '-' "
                              "THEN 'Program' WHEN dAmount >= 0 THEN 'Cost' ELSE 'Exchange' END)")
            .arg(calcKeys);
    case Aggregate::Day:
        return shownDate();
    case Aggregate::Week:
        // The Thursday of the date's calendar week names the week and its year.
        return QStringLiteral("date(daStartDate, '-3 days', 'weekday 4')");
    case Aggregate::Month:
        return QStringLiteral("substr(%1, 4, 7)").arg(shownDate());
    case Aggregate::Year:
        return QStringLiteral("substr(%1, -4)").arg(shownDate());
    }
    return {};
}

// Which booking of a group is its last one, and where the group stands among the others.
QString lastOf(int kind) {
    const QString key = QStringLiteral("printf('%020d', TKey)");
    if (kind <= int(Aggregate::Type))
        return key;
    return QStringLiteral("IFNULL(daStartDate, '') || char(1) || IFNULL(sEndTime, '') || char(1) "
                          "|| IFNULL(bAction, 0) || char(1) || ") +
           key;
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

QString latestDate(const QString& sqlDate, const QString& fallback) {
    const QDate date = QDate::fromString(sqlDate, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? mdlMain::FormatDateToGerman(date, false) : fallback;
}

QDate dateOf(const QString& german) {
    QDate date;
    fw::Regional::readDayMonthYear(german, date);
    return date;
}

} // namespace

namespace mdlMain {

QList<AggregateRow> FillRecordedProgramsAggregateNSub(const LogQuery& query, int kind,
                                                      LogRowWriter& options) {
    if (kind < int(Aggregate::Booking) || kind > int(Aggregate::Year))
        return {};
    QVariantList params;
    const QString groupKey = keyOf(kind, calcKeyList(query, options, params));
    const SqlPart where = query.where();
    params += where.params;
    const QString sql =
        QLatin1String("SELECT a.TKey, a.dProjectKey, a.sProgram, a.sEndTime, a.bAction, g.seconds, "
                      "g.cents, g.latest, ") +
        shownDate(QStringLiteral("a.")) + QLatin1String(" AS shownDate FROM (SELECT ") + groupKey +
        QLatin1String(" AS groupKey, MAX(") + lastOf(kind) + QLatin1String(") AS last, TOTAL(") +
        LogQuery::secondsOfTime() + QLatin1String(") AS seconds, TOTAL(") +
        LogQuery::centsOfAmount() +
        QLatin1String(") AS cents, MAX(daStartDate) AS latest, MIN(daStartDate) AS firstDate, "
                      "MIN(IFNULL(bAction, 0)) AS firstAction, MIN(sEndTime) AS firstEnd, "
                      "MIN(dAmount) AS firstAmount FROM T_SysActionLog") +
        where.text +
        QLatin1String(" GROUP BY groupKey) g JOIN T_SysActionLog a ON a.TKey = "
                      "CAST(substr(g.last, -20) AS INTEGER) ORDER BY ") +
        groupOrder(kind);
    QList<AggregateRow> rows;
    for (fw::RecordSet rs = ActiveConnection().select(sql, params); !rs.eof(); rs.moveNext()) {
        AggregateRow row;
        row.dAggTKey = rs.number(QStringLiteral("TKey"));
        row.dProjectKey = rs.number(QStringLiteral("dProjectKey"));
        row.sAggProgram = CCast::CastFromDB(rs.text(QStringLiteral("sProgram")));
        row.sAggEndTime = rs.text(QStringLiteral("sEndTime"));
        row.bAggAction = rs.boolean(QStringLiteral("bAction"));
        row.seconds = rs.integer(QStringLiteral("seconds"));
        row.sAggTime = CTime::GetFormatedTimeFromSeconds(int(row.seconds), false);
        row.dAggAmount = rs.number(QStringLiteral("cents")) / 100.0;
        row.sAggStartDate = latestDate(rs.text(QStringLiteral("latest")),
                                       CCast::CastFromDB(rs.text(QStringLiteral("shownDate"))));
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
