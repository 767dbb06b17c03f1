#include "log/LogKeptDays.h"

#include "fw/Database.h"
#include "log/LogQuery.h"

namespace {

// The bookings that the kept days cannot stand for: a shown start date (the stored one, or the
// processing date where "-" is stored) other than the day they are filed under, a day that is no
// text, or no end time, which the choice of a group's last booking cannot order. The partial
// index is used only by a query that names this condition word for word.
const QString kUneven = QStringLiteral(
    "(sStartDate IS NOT (substr(daStartDate, 9, 2) || '.' || substr(daStartDate, 6, 2) || '.' || "
    "substr(daStartDate, 1, 4)) OR typeof(daStartDate) IS NOT 'text' OR sEndTime IS NULL)");

} // namespace

QString LogKeptDays::shownDate(const QString& table) {
    return QStringLiteral("(substr(%1daStartDate, 9, 2) || '.' || substr(%1daStartDate, 6, 2) || "
                          "'.' || substr(%1daStartDate, 1, 4))")
        .arg(table);
}

void LogKeptDays::ensureIndex(fw::Database& db) {
    db.execute(QLatin1String("CREATE INDEX IF NOT EXISTS idx_ActionLogUnevenDays ON "
                             "T_SysActionLog (dProjectKey) WHERE ") +
               kUneven);
}

bool LogKeptDays::allMatch(const LogQuery& query, fw::Database& db) {
    const SqlPart where = query.where();
    return !db.scalar(QLatin1String("SELECT EXISTS (SELECT 1 FROM T_SysActionLog") + where.text +
                          QLatin1String(" AND ") + kUneven + QLatin1Char(')'),
                      where.params)
                .toBool();
}
