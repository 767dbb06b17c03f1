/*
 * Turns a database row into one line of a backup file and a record back into values. Both ways go
 * by the kind of each field: of() calls field() for each column, valuesOf() splits the record and
 * calls valueOf() for each. The two switches and the marks they use must stay in step, or a set no
 * longer reads back as it was written.
 */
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

// A backslash marks itself first, so that every other mark stands for its character alone.
QString withoutBreaks(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

QString quoted(const QString& text) {
    // The line breaks are marked before ";" is replaced, and unquoted() undoes the two in reverse.
    // A quote inside the text stays as it is, since only the outer two are taken off: a;b becomes
    // "aseseseseb".
    QString inner = withoutBreaks(text);
    inner.replace(QLatin1Char(';'), QLatin1String("sesesese"));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString plain(const QString& text) {
    // The ";" comes last, so that the backslash of its own mark is not doubled.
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
        // A missing text stays distinct from a text that reads \N, because plain() doubles the
        // backslash of the latter.
        if (row.value(index).isNull())
            return QStringLiteral("\\N");
        return plain(row.text(index));
    case BackupSet::Kind::Plain:
        break;
    }
    return plain(row.text(index));
}

// The text a field carries, its marks taken back; a backslash before anything else stays.
QString withBreaks(const QString& field) {
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash at the very end gets a null character as its mark, which matches none, and
        // so stays.
        const QChar mark = i + 1 < field.size() ? field[i + 1] : QChar();
        // One pass from left to right keeps the marks apart: two backslashes and an n give a
        // backslash and an n, where separate replacements could find a line feed.
        if (field[i] != QLatin1Char('\\') || !QStringLiteral("rns\\").contains(mark)) {
            text += field[i];
            continue;
        }
        text += mark == QLatin1Char('r')   ? QLatin1Char('\r')
                : mark == QLatin1Char('n') ? QLatin1Char('\n')
                : mark == QLatin1Char('s') ? QLatin1Char(';')
                                           : QLatin1Char('\\');
        ++i;
    }
    return text;
}

bool unquoted(const QString& field, QVariant& value) {
    // The length is checked because a lone quote both starts and ends the field.
    if (field.size() < 2 || !field.startsWith(QLatin1Char('"')) ||
        !field.endsWith(QLatin1Char('"')))
        return false;
    QString text = field.mid(1, field.size() - 2);
    text.replace(QLatin1String("sesesese"), QLatin1String(";"), Qt::CaseInsensitive);
    value = withBreaks(text);
    return true;
}

bool isNull(const QString& field) {
    // An empty field counts as no value too; NULL is matched in capitals only.
    return field.isEmpty() || field == kNull;
}

// A whole number, exactly; a fraction with either decimal point.
bool numberOf(const QString& field, QVariant& value) {
    if (isNull(field)) {
        value = QVariant();
        return true;
    }
    bool ok = false;
    // Whole numbers are tried first, so that large ones do not lose digits in a double.
    const qint64 whole = field.toLongLong(&ok);
    if (ok) {
        value = whole;
        return true;
    }
    // The copy is changed, not the field: "12,5" is read as 12.5, while "1.234,5" ends up with two
    // points and is refused.
    const double fraction =
        QString(field).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    value = fraction;
    return ok;
}

bool integerOf(const QString& field, QVariant& value) {
    if (isNull(field)) {
        value = QVariant();
        return true;
    }
    bool ok = false;
    // Decimals are refused here, even "1,0". Flags come this way too and arrive as whole numbers,
    // not as bool.
    value = field.toLongLong(&ok);
    return ok;
}

bool valueOf(BackupSet::Kind kind, const QString& field, QVariant& value) {
    switch (kind) {
    case BackupSet::Kind::Number:
        return numberOf(field, value);
    case BackupSet::Kind::Integer:
    case BackupSet::Kind::Boolean:
        return integerOf(field, value);
    case BackupSet::Kind::Quoted:
        return unquoted(field, value);
    case BackupSet::Kind::OptionText:
        value = field == QLatin1String("\\N") ? QVariant() : QVariant(withBreaks(field));
        return true;
    case BackupSet::Kind::Plain:
        break;
    }
    value = withBreaks(field);
    return true;
}

} // namespace

bool valuesOf(const BackupSet::File& file, const QString& record, QVariantList& values) {
    // Splitting at every ";" works because texts carry theirs as marks. A closing ";" gives one
    // more, empty field, which the loop below never reaches.
    const QStringList fields = record.split(QLatin1Char(';'));
    if (fields.size() < file.fields.size())
        return false;
    values.resize(file.fields.size());
    for (qsizetype i = 0; i < file.fields.size(); ++i) {
        // On failure the values before this field are already filled, so the list is of use only
        // when true is returned.
        if (!valueOf(file.fields[i].kind, fields[i], values[i]))
            return false;
    }
    return true;
}

QString number(const QVariant& value) {
    if (value.isNull())
        return kNull;
    const double number = value.toDouble();
    // 3.0 is written "3"; 0.5 and numbers beyond the limit take the shortest form below.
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
        // Fields count from 0, the row's columns from 1.
        line += field(file.fields[i].kind, row, i + 1);
    }
    if (file.closingSemicolon)
        line += QLatin1Char(';');
    return line;
}

} // namespace BackupLine
