/*
 * Creates a partial index for each sortable heading column and maps a sort order to its index
 * name. Both work from kColumns, so of names only indexes that ensure creates.
 */
#include "log/LogHeaderIndexes.h"

#include "fw/Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList kColumns{QStringLiteral("sProgram"), QStringLiteral("sStartTime"),
                           QStringLiteral("sEndTime"), QStringLiteral("sTime"),
                           QStringLiteral("dAmount")};

// Drops the type letter: dAmount gives idx_ActionLogByAmount.
QString indexOf(const QString& column) {
    return QStringLiteral("idx_ActionLogBy") + column.mid(1);
}

} // namespace

void LogHeaderIndexes::ensure(fw::Database& db) {
    for (const QString& column : kColumns) {
        // sEndTime is already the sorted column here, so only bAction is left to order ties.
        const QString ties = column == QLatin1String("sEndTime")
                                 ? QStringLiteral("bAction")
                                 : QStringLiteral("sEndTime, bAction");
        // An existing index of that name stays even if its definition differs.
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON T_SysActionLog (dProjectKey, "
                                  "%2, %3) WHERE %4")
                       .arg(indexOf(column), column, ties, condition()));
    }
}

QString LogHeaderIndexes::of(const QString& orderBy) {
    // One column and a direction, nothing more: "dAmount DESC, TKey" gives an empty name.
    static const QRegularExpression sort(QStringLiteral("^(\\w+) (ASC|DESC)$"));
    const QRegularExpressionMatch m = sort.match(orderBy);
    return m.hasMatch() && kColumns.contains(m.captured(1)) ? indexOf(m.captured(1)) : QString();
}

QString LogHeaderIndexes::condition() {
    // Not "dProjectKey IS NOT NULL": the database reads that into every condition on the project.
    return QStringLiteral("typeof(dProjectKey) IS NOT 'null'");
}
