/*
 * Formats and reads dates and numbers by one shared group of settings, which set() and reset()
 * replace for the whole program. Dates are read by position: the short date pattern yields the
 * order of day, month and year, and the text's three numbers are picked by it. Changing the short
 * date pattern therefore changes how input is read as well as how dates are shown.
 */
#include "fw/Regional.h"

#include "fw/Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace fw {
namespace {

Regional::Settings& current() {
    // Filled from the locale at first use and then kept; a later change of the default locale
    // shows only after reset().
    static Regional::Settings instance = Regional::fromLocale();
    return instance;
}

// Two digits for day and month and four for the year, so every date keeps its century.
QString widened(QString pattern) {
    static const QRegularExpression day(QStringLiteral("d+")), month(QStringLiteral("M+")),
        year(QStringLiteral("y+"));
    pattern.replace(day, QStringLiteral("dd"));
    pattern.replace(month, QStringLiteral("MM"));
    pattern.replace(year, QStringLiteral("yyyy"));
    return pattern;
}

QString withoutNames(QString pattern) {
    // Weekday and month names are not numbers the date reader could read back.
    static const QRegularExpression names(QStringLiteral("d{3,}|M{3,}"));
    return pattern.contains(names) ? QStringLiteral("dd.MM.yyyy") : pattern;
}

// Positions of day, month and year in a date pattern: the order the reader expects.
struct Order {
    int day, month, year;
};

Order orderOf(const QString& pattern) {
    const qsizetype d = pattern.indexOf(QLatin1Char('d')), m = pattern.indexOf(QLatin1Char('M')),
                    y = pattern.indexOf(QLatin1Char('y'));
    // Counts how many of the other two stand before a: "M/d/yy" gives day 1, month 0, year 2.
    auto rank = [](qsizetype a, qsizetype b, qsizetype c) { return int(a > b) + int(a > c); };
    return {rank(d, m, y), rank(m, d, y), rank(y, d, m)};
}

bool readInOrder(const QString& text, Order order, QDate& date) {
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]+"));
    const QStringList parts = text.split(nonDigits, Qt::SkipEmptyParts);
    // A date followed by a time has more than three numbers and is refused.
    if (parts.size() != 3)
        return false;
    int year = parts[order.year].toInt();
    // The number of digits decides, not the value: "49" becomes 2049 and "50" becomes 1950, but
    // "0049" stays the year 49.
    if (parts[order.year].size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate read(year, parts[order.month].toInt(), parts[order.day].toInt());
    // Numbers too large for an int become 0 and fail here, since QDate has no year, month or day
    // 0. The caller's date is still untouched.
    if (!read.isValid())
        return false;
    date = read;
    return true;
}

} // namespace

const Regional::Settings& Regional::settings() {
    return current();
}

void Regional::set(const Settings& settings) {
    current() = settings;
}

void Regional::reset() {
    current() = fromLocale();
}

Regional::Settings Regional::fromLocale() {
    const QLocale locale;
    const QString shortDate = withoutNames(widened(locale.dateFormat(QLocale::ShortFormat)));
    // The locale's long time only decides between 12 and 24 hours; its own pattern is not used.
    const bool twelveHours =
        locale.timeFormat(QLocale::LongFormat).contains(QLatin1String("ap"), Qt::CaseInsensitive);
    return {shortDate, shortDate,
            twelveHours ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss"),
            locale.decimalPoint().at(0),
            locale.groupSeparator().isEmpty() ? QLatin1Char(' ') : locale.groupSeparator().at(0)};
}

QString Regional::shortDate(const QDate& date) {
    return date.toString(current().shortDate);
}

QString Regional::abbreviatedDate(const QDate& date) {
    return date.toString(current().abbreviatedDate);
}

QString Regional::longTime(const QTime& time) {
    return time.toString(current().longTime);
}

QString Regional::longDate(const QDate& date) {
    // Asks the locale directly, so settings made with set() have no effect here.
    return QLocale().toString(date, QLocale::LongFormat);
}

bool Regional::readDate(const QString& text, QDate& date) {
    return readInOrder(text, orderOf(current().shortDate), date);
}

bool Regional::readDayMonthYear(const QString& text, QDate& date) {
    return readInOrder(text, {0, 1, 2}, date);
}

double Regional::readNumber(const QString& text) {
    return Text::val(text, current().decimalPoint);
}

QString Regional::formatNumber(double value, const QString& mask) {
    return formatNumber(value, mask, current().decimalPoint, current().groupSeparator);
}

QString Regional::formatNumber(double value, const QString& mask, QChar decimalPoint,
                               QChar groupSeparator) {
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    // "###,##0.00" has its point at 7 of 10 characters, which leaves 10 - 7 - 1 = 2 decimals.
    // Signs and # in the mask play no part.
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    // The sign is decided on the rounded digits: -0.004 with two decimals becomes "0.00", not
    // "-0.00".
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    qsizetype whole = digits.indexOf(QLatin1Char('.'));
    if (whole < 0)
        whole = digits.size();
    else
        digits[whole] = decimalPoint;
    // Working from right to left keeps the remaining positions valid: 1234567 gets separators at 4
    // and then at 1. Stopping above 0 keeps one from leading "123".
    if (mask.contains(QLatin1Char(',')))
        for (qsizetype at = whole - 3; at > 0; at -= 3)
            digits.insert(at, groupSeparator);
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace fw
