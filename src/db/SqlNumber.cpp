/*
 * Turns a number text into a qint64 where it can, else into a double; text that fits neither
 * pattern throws.
 */
#include "db/SqlNumber.h"

#include "fw/DatabaseError.h"

#include <QRegularExpression>

namespace SqlNumber {

QVariant fromLiteral(const QString& text) {
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    static const QRegularExpression real(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    bool ok = false;
    if (integer.match(text).hasMatch()) {
        // A whole number beyond 64 bits fails here and goes on to the real pattern:
        // 9223372036854775808 becomes a double.
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (ok)
            return value;
    }
    if (real.match(text).hasMatch()) {
        const double value = text.trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    throw fw::DatabaseError(QStringLiteral("not a number: \"%1\"").arg(text), 1);
}

} // namespace SqlNumber
