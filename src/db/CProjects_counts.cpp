/*
 * Counts bookings and days in the action log and derives a project's type from its bookings.
 * Project queries filter by the key from GetProjectKey, while the day count reuses the query text
 * last put into sgActionLogSQL.
 */
#include "db/CProjects.h"

#include "db/mdlMain_actionlogsql.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

namespace mdlMain {
QString sgActionLogSQL;
}

double CProjects::CountEntrysInLog(const QString& project, bool all) {
    if (all)
        return GetNumberOfEntrysInLog(QString());
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysActionLog WHERE dProjectKey = ?"),
                {qint64(GetProjectKey(project))})
        .toDouble();
}

QString CProjects::GetProjectType(const QString& project) {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT COUNT(*) AS n, "
                       "TOTAL(sTime <> '00:00:00') AS timed, "
                       "TOTAL(sEndTime = '-' AND dAmount > 0) AS costs, "
                       "TOTAL(sEndTime = '-' AND dAmount < 0) AS revenues "
                       "FROM T_SysActionLog WHERE dProjectKey = ?"),
        {qint64(GetProjectKey(project))});
    // No bookings, or one with a time other than 00:00:00, means mixed. Otherwise all must agree:
    // 3 costs of 3 bookings give Costs, but 2 costs and a zero amount give mixed.
    const double n = rs.number(QStringLiteral("n"));
    if (n == 0 || rs.number(QStringLiteral("timed")) > 0)
        return QStringLiteral("mixed");
    if (rs.number(QStringLiteral("costs")) == n)
        return QStringLiteral("Costs");
    if (rs.number(QStringLiteral("revenues")) == n)
        return QStringLiteral("Exchange");
    return QStringLiteral("mixed");
}

double CProjects::CountDaysInLog() {
    const QString& query = mdlMain::sgActionLogSQL;
    const qsizetype from = query.indexOf(QLatin1String("FROM"));
    if (from < 0)
        return 0; // no action-log query has run yet
    QString sql =
        QStringLiteral("SELECT COUNT(daStartDate) FROM (SELECT daStartDate ") + query.mid(from);
    const qsizetype orderBy = sql.indexOf(QLatin1String("ORDER BY"));
    // SQL does not allow GROUP BY after ORDER BY, so the sort is cut off first.
    if (orderBy >= 0)
        sql.truncate(orderBy);
    // One row per day remains: bookings on days A, A and B count 2.
    sql += QStringLiteral(" GROUP BY daStartDate)");
    return mdlMain::ActiveConnection().scalar(sql).toDouble();
}
