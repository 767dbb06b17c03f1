/*
 * Turns rows into answer lines and writes them out in stretches. The constructor settles one form
 * per column from its name, append() formats and encodes a row by these forms, and writeOut()
 * passes the encoded bytes to the device once enough have gathered. Characters the encoding lacks
 * go out as the byte 0x1A while their offsets are noted; finish() writes the rest and then goes
 * back to patch them. The device must therefore be seekable and written from offset 0.
 */
#include "plugins/PlugInAnswer.h"

#include "common/mdlMain_dates.h"
#include "fw/Regional.h"
#include "fw/Row.h"
#include "plugins/mdlMain_pluginexchange.h"

#include <QDate>
#include <cmath>

namespace {

// How much of the answer is encoded before it goes onto the file.
constexpr qsizetype kStretch = 256 * 1024;

QString dateField(const QString& stored) {
    QDate date;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(stored), date))
        return stored;
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A text reads as the number it begins with, as the engine reads one ("2009-03-05" is 2009).
double leadingNumber(QStringView text) {
    qsizetype end = 0;
    const auto digits = [&] {
        const qsizetype from = end;
        while (end < text.size() && text[end].isDigit())
            ++end;
        return end > from;
    };
    while (end < text.size() && text[end].isSpace())
        ++end;
    const qsizetype start = end;
    if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
        ++end;
    bool any = digits();
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        // digits() stands first so that it runs in either case and moves end; ".5" and "5." both
        // count as numbers.
        any = digits() || any;
    }
    if (!any)
        return 0;
    const qsizetype mantissa = end;
    if (end < text.size() && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        ++end;
        if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
            ++end;
        // An "e" without digits after it is no exponent: "12em" falls back to "12".
        if (!digits())
            end = mantissa;
    }
    return text.mid(start, end - start).toDouble();
}

double numberOf(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value.toDouble();
    return leadingNumber(value.toString());
}

// One form for every number: plain digits for whole ones, up to 15 significant digits with the
// regional decimal point for the others.
QString numberField(double value) {
    // The bound keeps the cast to qint64 in range. 3.0 gives "3"; 2.5 gives "2.5" and then "2,5"
    // where the regional decimal point is a comma.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), fw::Regional::settings().decimalPoint);
    return text;
}

} // namespace

PlugInAnswer::PlugInAnswer(const QStringList& columns, QIODevice& out)
    : m_out(out), m_answer(fw::Encoding::MacRoman) {
    for (int i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        // Only the first column can be a date; "sStartDate" further on is plain text.
        if (i == 0 && name.compare(QLatin1String("sStartDate"), Qt::CaseInsensitive) == 0)
            m_forms << Form::Date;
        else if (name.compare(QLatin1String("TKey"), Qt::CaseInsensitive) == 0 ||
                 name.startsWith(QLatin1Char('d'), Qt::CaseInsensitive))
            m_forms << Form::Number;
        else
            m_forms << Form::Text;
    }
}

bool PlugInAnswer::append(const fw::Row& row) {
    m_line.clear();
    for (int i = 0; i < m_forms.size(); ++i) {
        if (i > 0)
            m_line += QLatin1Char(';');
        m_line += field(row, i);
    }
    m_line += QLatin1String("\r\n");
    m_answer.append(m_line);
    // One byte a character: the answer's encoding has no longer ones.
    m_pending += m_line.size();
    if (m_pending < kStretch)
        return true;
    m_pending = 0;
    return writeOut();
}

QString PlugInAnswer::field(const fw::Row& row, int column) const {
    switch (m_forms[column]) {
    case Form::Date:
        return dateField(row.text(column + 1));
    case Form::Number:
        return numberField(numberOf(row.value(column + 1)));
    case Form::Text:
        break;
    }
    return mdlMain::CastFromDBToFile(row.text(column + 1));
}

bool PlugInAnswer::writeOut() {
    const QByteArray bytes = m_answer.takeEncoded();
    // The index counts within this stretch and m_written turns it into a file offset: index 10
    // after 300000 written bytes is 300010. So m_written is raised only after the loop.
    for (qsizetype at = bytes.indexOf('\x1a'); at >= 0; at = bytes.indexOf('\x1a', at + 1))
        m_lacking << m_written + at;
    m_written += bytes.size();
    return m_out.write(bytes) == bytes.size();
}

bool PlugInAnswer::finish() {
    if (!writeOut())
        return false;
    // Once the text itself held the substitute, the noted offsets no longer tell it from a lacking
    // character, so none is patched.
    if (m_answer.substituteInText())
        return true;
    for (const qint64 at : m_lacking) {
        if (!m_out.seek(at) || m_out.write("?", 1) != 1)
            return false;
    }
    return true;
}
