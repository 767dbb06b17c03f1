/*
 * Finds the bookings stored with a negative length and returns for each the seconds a sum must add
 * to count the time its row shows. The statement is pieced together around the caller's WHERE
 * clause and optional group expression.
 */
#include "log/NegativeLengths.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/LogQuery.h"

QList<NegativeLengths::Booking> NegativeLengths::under(fw::Database& db, const SqlPart& where,
                                                       const SqlPart& group) {
    // The group expression stands ahead of the WHERE clause in the text, so its parameters are
    // bound first.
    SqlPart statement{QStringLiteral("SELECT dProjectKey, IFNULL(bAction, 0) AS bAction, "),
                      group.params};
    statement.text += (group.isEmpty() ? QStringLiteral("NULL") : group.text) +
                      QLatin1String(" AS groupValue, sStartDate, sStartTime, sEndTime, sTime, ") +
                      LogQuery::secondsOfTime() +
                      QLatin1String(" AS counted FROM T_SysActionLog INDEXED BY "
                                    "idx_ActionLogNegativeTime");
    statement += where;
    // Joined with AND, so where must not be empty. A leading minus sorts before '0' as text, which
    // catches the negative lengths; the end time '-' marks money bookings.
    statement.text += QLatin1String(" AND sTime < '0' AND IFNULL(sEndTime, '') <> '-'");
    QList<Booking> found;
    for (fw::RecordSet rs = db.select(statement.text, statement.params); !rs.eof(); rs.moveNext()) {
        const QString shown = WallClock::shownLength(
            CCast::CastFromDB(rs.text(QStringLiteral("sStartDate"))),
            rs.text(QStringLiteral("sStartTime")), rs.text(QStringLiteral("sEndTime")),
            rs.text(QStringLiteral("sTime")));
        found << Booking{
            rs.number(QStringLiteral("dProjectKey")), rs.boolean(QStringLiteral("bAction")),
            rs.field(QStringLiteral("groupValue")),
            CTime::GetSecondsFromFormatedTime(shown) - rs.integer(QStringLiteral("counted"))};
    }
    return found;
}
