#include "prices/PriceText.h"

#include "common/mdlMain_amounts.h"

#include <QStringList>

namespace {

bool digitsOnly(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}

// Digits grouped in threes by the separator; the first group may be shorter.
bool grouped(const QString& whole, QChar separator) {
    const QStringList groups = whole.split(separator);
    if (groups.first().size() > 3 || !digitsOnly(groups.first()))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !digitsOnly(groups[i]))
            return false;
    return true;
}

// Splits the unsigned text into its whole part and its decimals at the decimal separator: the
// last separator when both kinds occur, else a separator that occurs once. A separator that
// occurs more than once alone only groups.
std::optional<std::pair<QString, QString>> split(const QString& text) {
    const qsizetype comma = text.count(QLatin1Char(','));
    const qsizetype point = text.count(QLatin1Char('.'));
    if (comma > 0 && point > 0) {
        const qsizetype at =
            std::max(text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(QLatin1Char('.')));
        const QChar decimal = text[at];
        const QChar group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (text.count(decimal) != 1 || !grouped(text.left(at), group))
            return std::nullopt;
        return std::pair{text.left(at).remove(group), text.mid(at + 1)};
    }
    const QChar separator = comma > 0 ? QLatin1Char(',') : QLatin1Char('.');
    const qsizetype count = std::max(comma, point);
    if (count == 0)
        return std::pair{text, QString()};
    if (count == 1) {
        const qsizetype at = text.indexOf(separator);
        return std::pair{text.left(at), text.mid(at + 1)};
    }
    if (!grouped(text, separator))
        return std::nullopt;
    return std::pair{QString(text).remove(separator), QString()};
}

} // namespace

namespace PriceText {

std::optional<double> read(const QString& text) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const auto parts = split(negative ? text.mid(1) : text);
    if (!parts)
        return std::nullopt;
    const auto& [whole, decimals] = *parts;
    if (!digitsOnly(whole) && !(whole.isEmpty() && digitsOnly(decimals)))
        return std::nullopt;
    if (!decimals.isEmpty() && !digitsOnly(decimals))
        return std::nullopt;
    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) +
                          (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals);
    const double value = plain.toDouble();
    return negative ? -value : value;
}

QString shown(double value) {
    return mdlMain::FormatAmount(value, QStringLiteral("###,##0.00"));
}

QString plain(double value) {
    return mdlMain::FormatAmount(value, QStringLiteral("0.00"));
}

} // namespace PriceText
