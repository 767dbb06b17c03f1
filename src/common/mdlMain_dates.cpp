/*
 * Converts dates and times between QDate or QTime, German texts, the system's short date and SQL.
 * FormatDate on a text first replaces weekday and month names to get day, month and year as
 * numbers, then lets FormatDateToSystem look for an order the system's reader understands, and
 * finally writes the QDate it read in the wanted form. GetMonthInDate works in both directions,
 * from number to name and back. Results depend on the regional settings and, where no form is
 * passed, on the global sgDateFormat.
 */
#include "common/mdlMain_dates.h"

#include "common/CCommonObjects.h"
#include "common/CTime.h"
#include "common/mdlMain_display.h"
#include "fw/Clock.h"
#include "fw/Regional.h"
#include "fw/Text.h"

#include <QDate>
#include <QTime>

namespace mdlMain {
namespace {

const char* const kMonths[] = {"Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The month must lie in 1 to 12, as the table is read without a check.
QString monthName(int month) {
    return QString::fromUtf8(kMonths[month - 1]);
}

QString twoDigits(const QString& text) {
    // Keeps the last two characters: "5" gives "05", an empty text "00", and "123" only "23".
    return (QLatin1String("00") + text).right(2);
}

QString twoDigits(int number) {
    return twoDigits(QString::number(number));
}

// The first character of the regional short date that is not a digit.
QString systemDateSeparator() {
    const QString shortDate = fw::Regional::shortDate(fw::Clock::today());
    for (QChar c : shortDate)
        if (!CCommonObjects::IsNumericOnlyNumbers(QString(c)))
            return QString(c);
    return QString();
}

struct DateDigits {
    QString day, month, year;
};

DateDigits splitDigits(const QString& germanDate, const QString& separator) {
    QString digits = QString(germanDate).replace(QLatin1Char('.'), separator);
    if (!separator.isEmpty())
        digits.remove(separator);
    // Today's abbreviated date serves as a sample: eight characters without separators mean that
    // the system writes four-digit years, anything else that it writes two.
    const QString abbreviated =
        QString(fw::Regional::abbreviatedDate(fw::Clock::today())).remove(separator);
    const QString year = digits.right(abbreviated.size() == 8 ? 4 : 2);
    // Eight digits hold a two-digit day. Otherwise the day is taken as one digit and the month as
    // two: "5.12.2003" becomes "5122003" and splits into 05, 12 and 2003.
    if (digits.size() == 8)
        return {twoDigits(digits.left(2)), twoDigits(digits.mid(2, 2)), year};
    return {twoDigits(digits.left(1)), twoDigits(digits.mid(1, 2)), year};
}

void removeFirst(QString& text, const QString& piece) {
    const qsizetype at = text.indexOf(piece);
    if (at >= 0)
        text.remove(at, piece.size());
}

// Guards against a reader that accepts a text but swaps its parts: 03.10.2003 read as 10 March is
// refused, because month 10 does not fit 3. A two-digit year borrows the century of the year that
// was read.
bool agrees(const DateDigits& digits, const QDate& read) {
    const QString readYear = QString::number(read.year());
    const QString year4 = (QLatin1String("0000") + readYear).right(4);
    const bool yearAgrees =
        digits.year.size() == 4 ? digits.year == year4 : readYear.left(2) + digits.year == year4;
    const bool monthAgrees = digits.month == twoDigits(read.month()) ||
                             int(fw::Text::val(digits.month)) + 1 == read.month();
    return yearAgrees && monthAgrees;
}

// A weekday form ("Mo, 05. Mai 2003", "Montag, 5. Mai 2003") without the weekday, as dd.mm.yyyy.
QString withoutWeekday(const QString& text) {
    QString rest = text.mid(text.indexOf(QLatin1Char(',')) + 2);
    // Two characters cover both day forms: "05" stays, and "5." loses its point. "Montag, 5. Mai
    // 2003" therefore ends as "5.05.2003", with a one-digit day that splitDigits can still split.
    const QString day = rest.left(2).remove(QLatin1Char('.'));
    removeFirst(rest, day + QLatin1Char('.'));
    const QString year = rest.right(4);
    removeFirst(rest, year);
    return day + QLatin1Char('.') + GetMonthInDate(rest.trimmed(), QStringLiteral("Numbers")) +
           QLatin1Char('.') + year;
}

bool holdsMonthName(const QString& text) {
    for (int month = 1; month <= 12; ++month)
        if (fw::Text::contains(text, monthName(month)))
            return true;
    return false;
}

// A month form ("05. Mai 2003") as dd.mm.yyyy.
QString withMonthNumber(const QString& text) {
    const QString day = text.left(2).remove(QLatin1Char('.'));
    const QString year = text.right(4);
    QString rest = text;
    removeFirst(rest, year);
    removeFirst(rest, day + QLatin1Char('.'));
    // The spaces around the month must go, because GetMonthInDate compares the whole text with
    // each name.
    return day + QLatin1Char('.') + GetMonthInDate(rest.trimmed(), QStringLiteral("Numbers")) +
           QLatin1Char('.') + year;
}

QString monthForm(const QDate& date) {
    // The day keeps its leading zero here ("05. Mai 2003"), unlike in the long form of
    // FormatDateToGerman.
    const QString shortForm = FormatDateToGerman(date, false);
    return shortForm.left(2) + QLatin1String(". ") +
           GetMonthInDate(shortForm, QStringLiteral("Names")) + QLatin1Char(' ') +
           shortForm.right(4);
}

} // namespace

QString FormatDateToGerman(const QDate& date, bool longForm) {
    const QString year = QString::number(date.year());
    if (!longForm)
        return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) +
               QLatin1Char('.') + year;
    // GetMonthInDate looks at characters 4 and 5, so any two-digit day will do. May gives
    // "22.5.2003" and the key "5.", December the key "12".
    const QString probe =
        QLatin1String("22.") + QString::number(date.month()) + QLatin1Char('.') + year;
    // Sunday, 7 in Qt, becomes 1, and Saturday goes from 6 to 7.
    const int dayOfWeek = date.dayOfWeek() % 7 + 1; // Qt counts from Monday = 1
    return GetDayOfWeek(dayOfWeek, true) + QLatin1String(", ") + QString::number(date.day()) +
           QLatin1String(". ") + GetMonthInDate(probe, QStringLiteral("Names")) + QLatin1Char(' ') +
           year;
}

QString GetDayOfWeek(int dayOfWeek, bool longName) {
    static const char* const kLong[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                        "Donnerstag", "Freitag", "Samstag"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    const QString name = QLatin1String(kLong[dayOfWeek - 1]);
    return longName ? name : name.left(2);
}

QString GetMonthInDate(const QString& text, const QString& mode) {
    if (mode == QLatin1String("Names")) {
        // Positions count from 1 here. A one-digit month brings its point along, which is why the
        // loop also tries "5." beside "05".
        const QString key = fw::Text::mid(text, 4, 2);
        for (int month = 1; month <= 12; ++month)
            if (key == twoDigits(month) ||
                (month < 10 && key == QString::number(month) + QLatin1Char('.')))
                return monthName(month);
        return QString();
    }
    if (mode == QLatin1String("Numbers")) {
        for (int month = 1; month <= 12; ++month)
            if (text.compare(monthName(month), Qt::CaseInsensitive) == 0)
                return twoDigits(month);
    }
    return QString();
}

QString FormatTimeToGerman(const QTime& time) {
    const QString longTime = fw::Regional::longTime(time);
    // An M in the text points to an AM/PM clock. The time is then built from its parts, so 6:05:53
    // PM becomes "18:05:53 Uhr".
    if (!longTime.contains(QLatin1Char('M'), Qt::CaseInsensitive))
        return FormatLongTimeToOldLongTime(longTime);
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second()) + QLatin1String(" Uhr");
}

QString FormatLongTimeToOldLongTime(const QString& time) {
    return CTime::GetOldLongTimeFormat(time);
}

QString FormatDateToSystem(const QString& germanDate) {
    const QString separator = systemDateSeparator();
    const DateDigits digits = splitDigits(germanDate, separator);
    const QString orders[] = {
        digits.day + separator + digits.month + separator + digits.year,
        digits.month + separator + digits.day + separator + digits.year,
        digits.year + separator + digits.month + separator + digits.day,
        digits.year + separator + digits.day + separator + digits.month,
    };
    // The first order that the reader accepts and agrees() confirms wins. On a month-first system
    // with "/", 03.10.2003 fails as "03/10/2003", which reads as 10 March, and passes as
    // "10/03/2003".
    for (const QString& candidate : orders) {
        QDate read;
        if (fw::Regional::readDate(candidate, read) && agrees(digits, read))
            return candidate;
    }
    return QString();
}

QString FormatDateToSystemDB(const QString& germanDate) {
    // A text with an en dash goes back unchanged, so the result is not an SQL date in that case.
    if (germanDate.contains(QChar(0x2013)))
        return germanDate;
    QDate date;
    const QStringList parts = germanDate.split(QLatin1Char('.'));
    // Reading by parts copes with one-digit days and months, which the fixed positions below
    // cannot.
    if (parts.size() == 3 && parts[2].size() == 4 &&
        fw::Regional::readDayMonthYear(germanDate, date))
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    // Cut by position without a calendar check: where the reader refuses "31.02.2003", this gives
    // "2003-02-31".
    return germanDate.right(4) + QLatin1Char('-') + twoDigits(germanDate.mid(3, 2)) +
           QLatin1Char('-') + twoDigits(germanDate.left(2));
}

QString FormatDate(const QString& dateText) {
    return FormatDate(dateText, sgDateFormat);
}

QString FormatDate(const QString& dateText, const QString& dateFormat) {
    QString text = dateText;
    if (text.contains(QLatin1Char(',')))
        text = withoutWeekday(text);
    // After the weekday step the month is already a number, so this catches forms such as "05. Mai
    // 2003".
    if (holdsMonthName(text))
        text = withMonthNumber(text);
    const QString form = dateFormat.trimmed();
    const bool known = form == QLatin1String("30.05.2003") ||
                       form == QLatin1String("30. Mai 2003") ||
                       form == QLatin1String("Di, 30. Mai 2003") ||
                       form == QStringLiteral("Dienstag, 30. Mai 2003");
    // An unknown form still returns the text with its names replaced, whereas the QDate overload
    // falls back to dd.mm.yyyy.
    if (!known)
        return text;
    QDate date;
    // A text that names no date comes back as it was, never as some other day.
    if (!fw::Regional::readDate(FormatDateToSystem(text), date))
        return dateText;
    return FormatDate(date, form);
}

QString FormatDate(const QDate& date, const QString& dateFormat) {
    const QString form = dateFormat.trimmed();
    if (form == QLatin1String("30. Mai 2003"))
        return monthForm(date);
    if (form == QLatin1String("Di, 30. Mai 2003"))
        return GetDayOfWeek(date.dayOfWeek() % 7 + 1, false) + QLatin1String(", ") +
               monthForm(date);
    if (form == QStringLiteral("Dienstag, 30. Mai 2003"))
        return FormatDateToGerman(date, true);
    return FormatDateToGerman(date, false);
}

} // namespace mdlMain
