/*
 * Hashes the schema in sorted order, then every listed table, into one SHA-256 digest.
 * ContentDigest() collects the table names while it walks the schema and then has rowsOf() reduce
 * each table to a fixed-size sum. Both read through Query, which turns a failed step into an
 * exception, and pass their values through addCell().
 */
#include "fw/ContentDigest.h"

#include "fw/DatabaseError.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace fw {
namespace {

// Finalizes a prepared statement when it leaves scope.
struct Query {
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    Query(sqlite3* connection, const QByteArray& sql) : db(connection) {
        // If this throws, the destructor does not run, but a failed prepare leaves stmt null, so
        // nothing leaks.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail(sqlite3_errcode(db));
    }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // False means the regular end of the rows; an error throws instead, so a table read halfway
    // never yields a digest.
    bool next() {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc);
        return rc == SQLITE_ROW;
    }
    [[noreturn]] void fail(int code) const {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), code);
    }
};

// One value with its kind, so that 1, 1.0, '1' and x'31' differ.
void addCell(QCryptographicHash& row, sqlite3_stmt* stmt, int column) {
    const int type = sqlite3_column_type(stmt, column);
    const char tag = char('0' + type);
    row.addData(QByteArrayView(&tag, 1));
    if (type == SQLITE_NULL)
        return;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // The value's own eight bytes: a number's text would cost more than the rest of its row.
        quint64 bits = 0;
        if (type == SQLITE_INTEGER) {
            bits = quint64(sqlite3_column_int64(stmt, column));
        } else {
            const double value = sqlite3_column_double(stmt, column);
            std::memcpy(&bits, &value, sizeof bits);
        }
        // A fixed byte order gives the same digest on every machine.
        bits = qToLittleEndian(bits);
        row.addData(QByteArrayView(reinterpret_cast<const char*>(&bits), sizeof bits));
        return;
    }
    const void* bytes = type == SQLITE_BLOB
                            ? sqlite3_column_blob(stmt, column)
                            : static_cast<const void*>(sqlite3_column_text(stmt, column));
    // Asked only after the text was fetched, because that call may convert the value and change
    // its length.
    const int size = sqlite3_column_bytes(stmt, column);
    quint32 length = qToLittleEndian(quint32(size));
    // The length keeps neighbouring cells apart: without it the texts 'a', '3b' and 'a3', 'b'
    // would both be hashed as 3a33b, since 3 is the tag of a text.
    row.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
    row.addData(QByteArrayView(static_cast<const char*>(bytes), size));
}

// The rows of a table as a sum of their hashes: the same rows give the same sum in any order.
QByteArray rowsOf(sqlite3* db, const QString& table) {
    const QString quoted = QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The row ids count: changes kept for a state may name rows by them.
    Query rows(db, QStringLiteral("SELECT _rowid_, * FROM main.\"%1\"").arg(quoted).toUtf8());
    const int columns = sqlite3_column_count(rows.stmt);
    quint64 sum[2] = {0, 0};
    quint64 count = 0;
    QCryptographicHash row(QCryptographicHash::Sha1);
    while (rows.next()) {
        row.reset();
        for (int c = 0; c < columns; ++c)
            addCell(row, rows.stmt, c);
        const QByteArrayView hash = row.resultView();
        // The sums wrap around at 64 bits, which keeps them independent of the order. Adding,
        // unlike XOR, does not let two equal hashes cancel out. Of the 20 bytes of each hash the
        // first 16 are used.
        sum[0] += qFromLittleEndian<quint64>(hash.constData());
        sum[1] += qFromLittleEndian<quint64>(hash.constData() + 8);
        ++count;
    }
    QByteArray result(sizeof sum + sizeof count, '\0');
    qToLittleEndian(sum[0], result.data());
    qToLittleEndian(sum[1], result.data() + 8);
    qToLittleEndian(count, result.data() + 16);
    return result;
}

} // namespace

QByteArray ContentDigest(sqlite3* db) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    QList<QString> tables;
    // The escaped underscore is literal, so a table named sqlitex still counts while the engine's
    // own sqlite_ entries drop out. sqlite_sequence is let back in because it holds the counters
    // of new ids. The sorting matters: the digest depends on the order in which entries and tables
    // are added.
    Query schema(db, "SELECT type, name, sql FROM main.sqlite_master WHERE name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' OR name = 'sqlite_sequence' ORDER BY type, name");
    while (schema.next()) {
        for (int c = 0; c < 3; ++c)
            addCell(digest, schema.stmt, c);
        if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(schema.stmt, 0)), "table") ==
            0)
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(schema.stmt, 1)));
    }
    for (const QString& table : tables)
        digest.addData(rowsOf(db, table));
    return digest.result();
}

} // namespace fw
