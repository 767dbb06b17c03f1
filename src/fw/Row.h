#pragma once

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
    explicit Row(sqlite3_stmt* stmt);

    // A column out of range raises DatabaseError.
    QVariant value(int oneBasedIndex) const;
    QString text(int oneBasedIndex) const;
    double number(int oneBasedIndex) const;
    bool boolean(int oneBasedIndex) const;

private:
    int column(int oneBasedIndex) const;

    sqlite3_stmt* m_stmt;
    int m_columns;
};

} // namespace fw
