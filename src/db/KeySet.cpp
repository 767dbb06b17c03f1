/*
 * Fills and empties one temporary table that SQL statements can join or select from. The
 * constructor creates it where needed and empties it, add() appends in chunks, and the destructor
 * empties it again. Objects on one connection share the table, so a second one clears the first
 * one's entries.
 */
#include "db/KeySet.h"

#include "fw/Database.h"

#include <QStringList>

namespace {

// Three values a row; SQLite of this version takes at most 999 parameters per statement.
constexpr int kRowsPerStatement = 300;

} // namespace

KeySet::KeySet(fw::Database& db) : m_db(db) {
    // iOrder is left out of the inserts, so SQLite numbers the rows itself; UNIQUE on TKey is what
    // makes INSERT OR IGNORE skip repeats.
    m_db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kvht_KeySet (iOrder INTEGER "
                                "PRIMARY KEY, TKey INTEGER UNIQUE, iKind INTEGER, dValue REAL)"));
    clear();
}

KeySet::~KeySet() {
    try {
        clear();
    } catch (const std::exception&) {
        // The connection is gone; its temporary table went with it.
    }
}

void KeySet::add(const QList<Entry>& entries) {
    // 700 entries go as 300, 300 and 100; an empty list runs no statement.
    for (qsizetype first = 0; first < entries.size(); first += kRowsPerStatement) {
        const QList<Entry> chunk = entries.mid(first, kRowsPerStatement);
        QStringList rows;
        QVariantList params;
        for (const Entry& e : chunk) {
            rows << QStringLiteral("(?, ?, ?)");
            params << e.key << e.kind << e.value;
        }
        m_db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.kvht_KeySet (TKey, iKind, dValue) "
                                    "VALUES ") +
                         rows.join(QStringLiteral(", ")),
                     params);
    }
}

void KeySet::clear() {
    m_db.execute(QStringLiteral("DELETE FROM temp.kvht_KeySet"));
}

qint64 KeySet::count() {
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.kvht_KeySet")).toLongLong();
}

QString KeySet::table() {
    return QStringLiteral("temp.kvht_KeySet");
}

QString KeySet::keys() {
    return QStringLiteral("SELECT TKey FROM temp.kvht_KeySet");
}
