#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace fw {

// The current row of a query while it is read, columns by 1-based index: the values come
// straight from the statement, without the copy a RecordSet keeps. Valid only during the call
// that it is handed to. Values read as a RecordSet's fields read: text() as the field's
// toString(), number() as its toDouble(),
// boolean() as RecordSet::boolean().
class Row {
public:
    // How the engine holds a column's value.
    enum class Storage { Integer, Real, Text, Blob, Null };

    explicit Row(sqlite3_stmt* stmt);

    // A column out of range raises DatabaseError.
    QVariant value(int oneBasedIndex) const;
    QString text(int oneBasedIndex) const;
    double number(int oneBasedIndex) const;
    bool boolean(int oneBasedIndex) const;

    // A column's value as the engine holds it, for a writer that formats many rows without a
    // QVariant or QString per value: the integer of an Integer, the number of a Real, the UTF-8
    // bytes of a Text (valid until the next row).
    struct Cell {
        Storage storage = Storage::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView utf8;
    };
    Cell cell(int oneBasedIndex) const;

private:
    int column(int oneBasedIndex) const;

    sqlite3_stmt* m_stmt;
    int m_columns;
};

} // namespace fw
