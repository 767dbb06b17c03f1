#include "common/mdlMain_readamount.h"

#include "common/CCommonObjects.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace mdlMain {

namespace {

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "1.234.567" with the given grouping character: a first group of one to three digits, then
// groups of exactly three. Without the character: digits only. Gives the digits, or nothing.
std::optional<QString> ungroup(const QString& text, QChar group) {
    const QStringList parts = text.split(group);
    if (parts.size() == 1)
        return allDigits(text) ? std::optional<QString>(text) : std::nullopt;
    if (parts.first().isEmpty() || parts.first().size() > 3)
        return std::nullopt;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!allDigits(parts[i]) || (i > 0 && parts[i].size() != 3))
            return std::nullopt;
    }
    return parts.join(QString());
}

// Which of '.' and ',' is the decimal mark, if any: the later one where both occur, the only one
// where it occurs once; none where a single kind occurs several times (grouping only).
QChar decimalMark(const QString& text) {
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (dot >= 0 && comma >= 0)
        return dot > comma ? QLatin1Char('.') : QLatin1Char(',');
    if (dot >= 0 && text.count(QLatin1Char('.')) == 1)
        return QLatin1Char('.');
    if (comma >= 0 && text.count(QLatin1Char(',')) == 1)
        return QLatin1Char(',');
    return {};
}

// The other separator than the decimal mark; without one, whichever the text groups with.
QChar groupingMark(const QString& text, QChar mark) {
    if (mark == QLatin1Char('.'))
        return QLatin1Char(',');
    if (mark == QLatin1Char(','))
        return QLatin1Char('.');
    return text.contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char(',');
}

} // namespace

std::optional<double> ReadAmount(const QString& text) {
    QString body = text.trimmed();
    bool negative = false;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        negative = body.front() == QLatin1Char('-');
        body.remove(0, 1);
    }
    const QChar mark = decimalMark(body);
    QString whole = body;
    QString fraction;
    if (!mark.isNull()) {
        const qsizetype at = body.lastIndexOf(mark);
        whole = body.left(at);
        fraction = body.mid(at + 1);
    }
    const QChar grouping = groupingMark(body, mark);
    const std::optional<QString> digits =
        whole.isEmpty() ? std::optional<QString>(QString()) : ungroup(whole, grouping);
    if (!digits || !allDigits(fraction) || (digits->isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    bool ok = false;
    const double value =
        QLocale::c().toDouble(*digits + QLatin1Char('.') + fraction + QLatin1Char('0'), &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> ReadTypedAmount(const QString& text) {
    const QString amount = text.trimmed();
    if (!CCommonObjects::IsNumeric(amount))
        return std::nullopt;
    return ReadAmount(amount);
}

bool IsWithinLargestAmount(double amount) {
    return std::abs(amount) <= kLargestAmount;
}

double HeldToLargestAmount(double amount) {
    return std::clamp(amount, -kLargestAmount, kLargestAmount);
}

QString LargestAmountText() {
    return QLocale(QLocale::German, QLocale::Germany).toString(kLargestAmount, 'f', 2);
}

QString LargestAmountMessage() {
    const QString limit = LargestAmountText();
    return QStringLiteral("Sie haben einen zu großen Betrag angegeben! Ein Betrag darf höchstens "
                          "%1 bzw. -%1 betragen.")
        .arg(limit);
}

QString BookingBeyondLargestAmountMessage(const QString& booking, const QString& how) {
    return QStringLiteral("Die Buchung \"%1\" ergäbe %2 einen Betrag über %3; ein Betrag darf "
                          "höchstens %3 bzw. -%3 betragen.")
        .arg(booking, how, LargestAmountText());
}

} // namespace mdlMain
