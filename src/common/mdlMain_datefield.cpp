/*
 * Tidies what was typed into a date field and writes it back as a full date. The text is reduced
 * to digits and points, gets a point after the day and leading zeros, then loses its points again
 * so that completedDate can go by the number of digits alone. Nothing here checks that the day
 * exists in the calendar.
 */
#include "common/mdlMain_dates.h"

#include "fw/Clock.h"

#include <QDate>
#include <QLineEdit>

namespace mdlMain {
namespace {

QString cleaned(const QString& typed, bool wildcards) {
    QString text;
    for (QChar c : typed)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
            (wildcards && c == QLatin1Char('*')))
            text += c;
    return text;
}

QString withDayPoint(const QString& text) {
    // A point among the first three characters already ends the day; otherwise two digits are
    // taken for it, so "3110" becomes "31.10".
    if (text.left(3).contains(QLatin1Char('.')))
        return text;
    return text.left(2) + QLatin1Char('.') + text.mid(2);
}

// 12.0* stands for every month from 01 to 09.
QString withMonthWildcard(QString text) {
    if (text.contains(QLatin1Char('*')) && text.mid(3, 2) == QLatin1String("0*")) {
        const qsizetype at = text.indexOf(text.right(2));
        text.replace(at, 2, QStringLiteral("01*"));
    }
    return text;
}

// dd.m, d.m.yyyy and dd.m.yyyy get their leading zeros.
QString withSingleDigitsPadded(const QString& text) {
    const auto point = [&text](int position) { return text.at(position - 1) == QLatin1Char('.'); };
    // The size is tested first because at() must not go past the end. "05.3" becomes "05.03.",
    // "5.3.2003" and "05.3.2003" become "05.03.2003".
    if (text.size() == 4 && point(3))
        return text.left(3) + QLatin1Char('0') + text.at(3) + QLatin1Char('.');
    if (text.size() == 8 && !point(3))
        return QLatin1Char('0') + text.at(0) + QLatin1String(".0") + text.at(2) + QLatin1Char('.') +
               text.mid(4);
    if (text.size() == 9 && point(3) && point(5))
        return text.left(3) + QLatin1Char('0') + text.mid(3);
    return text;
}

QString completedDate(const QString& digits, const QDate& today) {
    const QString month = QString::number(today.month()).rightJustified(2, QLatin1Char('0'));
    const QString year = QString::number(today.year());
    switch (digits.size()) {
    case 0:
        return QString();
    case 1:
    case 2:
        return digits.rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') + month +
               QLatin1Char('.') + year;
    case 3:
    case 4:
        return digits.left(2) + QLatin1Char('.') + digits.right(2) + QLatin1Char('.') + year;
    // A single digit of a year is dropped for the current year: "31122" ends in this year.
    case 5:
        return digits.left(2) + QLatin1Char('.') + digits.mid(2, 2) + QLatin1Char('.') + year;
    case 6:
        return digits.left(2) + QLatin1Char('.') + digits.mid(2, 2) + QLatin1Char('.') +
               digits.right(2);
    case 8:
        return digits.left(2) + QLatin1Char('.') + digits.mid(2, 2) + QLatin1Char('.') +
               digits.right(4);
    // Other lengths go back as bare digits, without points.
    default:
        return digits;
    }
}

} // namespace

void FormatDateField(QLineEdit& field, bool wildcards) {
    const QDate today = fw::Clock::today();
    const QString text = withMonthWildcard(withDayPoint(cleaned(field.text(), wildcards)));
    // A wildcard text must leave here, since completion would count the "*" as a digit.
    if (text.contains(QLatin1Char('*'))) {
        field.setText(text);
        return;
    }
    field.setText(
        completedDate(QString(withSingleDigitsPadded(text)).remove(QLatin1Char('.')), today));
}

} // namespace mdlMain
