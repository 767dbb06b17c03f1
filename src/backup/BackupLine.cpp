#include "backup/BackupLine.h"

#include "backup/BackupSet.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "fw/Row.h"

#include <QLocale>
#include <QVariant>
#include <cmath>

namespace BackupLine {
namespace {

const QString kNull = QStringLiteral("NULL");

// Whole numbers up to this size are exact in a double and written with all their digits.
constexpr double kLargestWhole = 9007199254740992.0; // 2^53

QString withoutBreaks(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

QString quoted(const QString& text) {
    QString inner = withoutBreaks(text);
    inner.replace(QLatin1Char(';'), QLatin1String("sesesese"));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString plain(const QString& text) {
    return withoutBreaks(text).replace(QLatin1Char(';'), QLatin1String("\\s"));
}

QString integer(const QVariant& value) {
    return value.isNull() ? kNull : QString::number(value.toLongLong());
}

QString flag(const QVariant& value) {
    if (value.isNull())
        return kNull;
    return fw::RecordSet::booleanOf(value) ? QStringLiteral("1") : QStringLiteral("0");
}

QString field(BackupSet::Kind kind, const fw::Row& row, int index) {
    switch (kind) {
    case BackupSet::Kind::Number:
        return number(row.value(index));
    case BackupSet::Kind::Integer:
        return integer(row.value(index));
    case BackupSet::Kind::Boolean:
        return flag(row.value(index));
    case BackupSet::Kind::Quoted:
        return quoted(row.text(index));
    case BackupSet::Kind::OptionText:
        if (row.value(index).isNull())
            return QStringLiteral("\\N");
        return plain(row.text(index));
    case BackupSet::Kind::Plain:
        break;
    }
    return plain(row.text(index));
}

} // namespace

QString number(const QVariant& value) {
    if (value.isNull())
        return kNull;
    const double number = value.toDouble();
    if (number == std::trunc(number) && std::fabs(number) <= kLargestWhole)
        return QString::number(qint64(number));
    QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), fw::Regional::settings().decimalPoint);
    return text;
}

QString of(const BackupSet::File& file, const fw::Row& row) {
    QString line;
    for (int i = 0; i < file.fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(';');
        line += field(file.fields[i].kind, row, i + 1);
    }
    if (file.closingSemicolon)
        line += QLatin1Char(';');
    return line;
}

} // namespace BackupLine
