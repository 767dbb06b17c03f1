#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace fw {

// The rows of one query, read in full when the query ran. A cursor walks them like the
// framework's result cursor: eof(), moveNext(), fields by name or by 1-based index.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QVector<QVector<QVariant>> rows);

    bool eof() const { return m_row >= m_rows.size(); }
    void moveNext() { ++m_row; }
    void moveFirst() { m_row = 0; }
    int recordCount() const { return int(m_rows.size()); }
    int fieldCount() const { return int(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }

    // The value of the current row; a column missing from the query raises DatabaseError.
    QVariant field(const QString& column) const;
    QVariant idxField(int oneBasedIndex) const;

    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    bool boolean(const QString& column) const;
    // How a stored truth value reads: "true" in any case or a number other than 0.
    static bool booleanOf(const QVariant& value);
    bool isNull(const QString& column) const;

private:
    int columnIndex(const QString& column) const;
    const QVector<QVariant>& current() const;

    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_row = 0;
};

} // namespace fw
