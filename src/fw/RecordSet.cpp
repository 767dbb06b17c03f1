/*
 * Gives access to rows held in memory through a cursor. The named readers go through field(),
 * which finds the current row first and then the column, so past the end the error is about the
 * row even if the column is missing too.
 */
#include "fw/RecordSet.h"

#include "fw/DatabaseError.h"

namespace fw {

RecordSet::RecordSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

int RecordSet::columnIndex(const QString& column) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        // With two columns of the same name the first one wins; the other is reachable only by
        // index.
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DatabaseError(QStringLiteral("no such column: %1").arg(column), 1);
}

const QVector<QVariant>& RecordSet::current() const {
    if (eof())
        throw DatabaseError(QStringLiteral("no current row"), 1);
    return m_rows[m_row];
}

QVariant RecordSet::field(const QString& column) const { return current()[columnIndex(column)]; }

QVariant RecordSet::idxField(int oneBasedIndex) const {
    const auto& row = current();
    if (oneBasedIndex < 1 || oneBasedIndex > row.size())
        throw DatabaseError(QStringLiteral("column index out of range: %1").arg(oneBasedIndex), 1);
    return row[oneBasedIndex - 1];
}

QString RecordSet::text(const QString& column) const { return field(column).toString(); }

double RecordSet::number(const QString& column) const { return field(column).toDouble(); }

qint64 RecordSet::integer(const QString& column) const {
    // Going through double cuts the fraction off: 3.7 and the text "3.7" both give 3.
    return qint64(field(column).toDouble());
}

bool RecordSet::boolean(const QString& column) const {
    return booleanOf(field(column));
}

bool RecordSet::booleanOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Text that is no number converts to 0, so "yes" reads as false while "-1" reads as true.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

// Tells a null from an empty text or a 0, which text() and number() cannot.
bool RecordSet::isNull(const QString& column) const { return field(column).isNull(); }

} // namespace fw
