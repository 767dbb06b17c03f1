#include "fw/Row.h"

#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"

#include <sqlcipher/sqlite3.h>

namespace fw {

Row::Row(sqlite3_stmt* stmt) : m_stmt(stmt), m_columns(sqlite3_column_count(stmt)) {}

int Row::column(int oneBasedIndex) const {
    if (oneBasedIndex < 1 || oneBasedIndex > m_columns)
        throw DatabaseError(QStringLiteral("column index out of range: %1").arg(oneBasedIndex), 1);
    return oneBasedIndex - 1;
}

namespace {

QVariant variantOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)),
                          sqlite3_value_bytes(value));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}

// The column's value as the statement holds it. Each call to the statement takes the
// connection's lock and the value's own functions do not, so a column costs one lock. That is
// sound while one thread at a time uses the connection: each connection of the program stays on
// the thread that opened it.
sqlite3_value* valueAt(sqlite3_stmt* stmt, int column) {
    return sqlite3_column_value(stmt, column);
}

} // namespace

QVariant Row::value(int oneBasedIndex) const {
    return variantOf(valueAt(m_stmt, column(oneBasedIndex)));
}

QString Row::text(int oneBasedIndex) const {
    sqlite3_value* value = valueAt(m_stmt, column(oneBasedIndex));
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return variantOf(value).toString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

double Row::number(int oneBasedIndex) const {
    sqlite3_value* value = valueAt(m_stmt, column(oneBasedIndex));
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return variantOf(value).toDouble();
    }
}

bool Row::boolean(int oneBasedIndex) const {
    return RecordSet::booleanOf(value(oneBasedIndex));
}

Row::Cell Row::cell(int oneBasedIndex) const {
    sqlite3_value* value = valueAt(m_stmt, column(oneBasedIndex));
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return {Storage::Integer, sqlite3_value_int64(value)};
    case SQLITE_FLOAT:
        return {Storage::Real, 0, sqlite3_value_double(value)};
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {Storage::Text, 0, 0, QByteArrayView(text, sqlite3_value_bytes(value))};
    }
    case SQLITE_BLOB:
        return {Storage::Blob};
    default:
        return {};
    }
}

} // namespace fw
