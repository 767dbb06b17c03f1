#include "db/KeyRule.h"

#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QRegularExpression>

namespace KeyRule {
namespace {

// Table names are the program's own constants; anything else must not reach the SQL text.
void requireTableName(const QString& table) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch())
        throw fw::DatabaseError(QStringLiteral("invalid table name: %1").arg(table), 1);
}

} // namespace

double nextKey(fw::Database& db, const QString& table) {
    requireTableName(table);
    // MAX over the key is answered from the key's index, without reading the whole column.
    const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(TKey) FROM ") + table);
    return highest.toDouble() + 1;
}

} // namespace KeyRule
