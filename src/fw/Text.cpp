#include "fw/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::Text {

bool contains(const QString& text, const QString& find) {
    return text.contains(find, Qt::CaseInsensitive);
}

QString replaceAll(const QString& text, const QString& find, const QString& replacement) {
    return QString(text).replace(find, replacement, Qt::CaseInsensitive);
}

QString mid(const QString& text, int start, int count) {
    if (start < 1)
        start = 1;
    return text.mid(start - 1, count);
}

double val(const QString& text, QChar decimalPoint) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool digits = false;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, digits = true)
        number += text[i];
    if (i + 1 < text.size() && text[i] == decimalPoint && text[i + 1].isDigit()) {
        number += QLatin1Char('.');
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
            number += text[i];
        digits = true;
    }
    return digits ? number.toDouble() : 0.0;
}

int toInteger(double value) {
    if (std::isnan(value))
        return 0;
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return int(limited);
}

QString field(const QString& text, const QString& separator, int n) {
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

int countFields(const QString& text, const QString& separator) {
    if (text.isEmpty())
        return 0;
    return int(text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive).size());
}

QString zeroPadded(long long number, int width) {
    const QString digits = QString::number(number < 0 ? -number : number)
                               .rightJustified(width - (number < 0 ? 1 : 0), QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace fw::Text
