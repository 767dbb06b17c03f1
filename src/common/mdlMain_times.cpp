/*
 * Turns times of day and durations into display text, and typed input into times. FormatTime picks
 * one of four helpers by the name of the form, which comes from the shared sgTimeFormat unless the
 * caller passes one. The minute and second forms count whole seconds through CTime, while the full
 * form mostly completes the text itself, telling cases apart by length and separators. TimeInput
 * lays out bare digits as "hh:mm:ss", and FormatTimeField checks a field and rewrites it in place.
 */
#include "common/mdlMain_times.h"

#include "common/CCommonObjects.h"
#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_display.h"
#include "fw/Regional.h"
#include "fw/Text.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace mdlMain {
namespace {

bool endsWith(const QString& text, const char* suffix) {
    return text.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// "hh:mm:ss": completes loose times and durations to hours, minutes and seconds.
QString completed(const QString& text) {
    const qsizetype length = text.size();
    // "08:30 Uhr" has nine characters and becomes "08:30:00 Uhr".
    if (length == 9 && endsWith(text, "Uhr"))
        return text.left(5) + QLatin1String(":00 Uhr");
    // "8:30:00" only lacks the leading zero of its hour.
    if (length == 7 && text.at(1) == QLatin1Char(':'))
        return QLatin1Char('0') + text;
    if (length == 5 && text.contains(QLatin1Char(':')))
        return text + QLatin1String(":00");
    // Bare hours: "8" becomes "08:00:00" and "12" becomes "12:00:00". The test for a dash lets the
    // placeholder "-" pass through to the end unchanged.
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char(',')) &&
        !text.contains(QLatin1Char('-')))
        return (length == 1 ? QLatin1String("0") : QLatin1String("")) + text +
               QLatin1String(":00:00");
    if (endsWith(text, "min.")) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const double minutes = fw::Regional::readNumber(text.left(colon + 1));
        const double seconds = fw::Regional::readNumber(text.mid(colon + 1, 2));
        return CTime::GetFormatedTimeFromSeconds(fw::Text::toInteger(minutes * 60 + seconds),
                                                 false) +
               QLatin1String(" Uhr");
    }
    // Decimal hours: "1,5" stands for 5400 seconds.
    if (text.contains(QLatin1Char(','))) {
        const double hours = fw::Regional::readNumber(FormatAmountToSystem(text));
        return CTime::GetFormatedTimeFromSeconds(fw::Text::toInteger(hours * 3600), false);
    }
    return text;
}

// "hh:mm": rounded to the minute, but never past 23:59.
QString inMinutes(const QString& text, bool duration) {
    if (text == QLatin1String("-"))
        return text;
    const int s = CTime::GetSecondsFromFormatedTime(text);
    int h = s / 3600;
    int m = s / 60 - h * 60;
    // 08:29:30 is 30570 seconds, so h is 8, m is 29 and rest is 30, which rounds up to 08:30.
    const int rest = s - m * 60 - h * 3600;
    if (rest >= 30) {
        if (m != 59) {
            ++m;
        } else if (h != 23) {
            // 08:59:45 carries into the hour and gives 09:00. At 23:59 neither branch applies, so
            // 23:59:45 stays 23:59, for a duration too.
            m = 0;
            ++h;
        }
    }
    return fw::Text::zeroPadded(h, 2) + QLatin1Char(':') + fw::Text::zeroPadded(m, 2) +
           QLatin1String(duration ? " Std" : " Uhr");
}

QString inMinutesAndSeconds(const QString& text) {
    if (text == QLatin1String("-"))
        return text;
    return CTime::GetFormatedTimeFromSeconds(CTime::GetSecondsFromFormatedTime(text), true) +
           QLatin1String(" min.");
}

QString inDecimalHours(const QString& text, bool duration) {
    // A time of day is only reformatted as an amount here; no seconds are counted and no unit is
    // added.
    if (!duration)
        return FormatAmountToGerman(text);
    // 5400 seconds give 1.5 hours, shown with two decimals and the unit.
    const double hours = CTime::GetSecondsFromFormatedTime(text) / 3600.0;
    return FormatAmount(hours, QStringLiteral("0.00")) + QLatin1String(" Std");
}

} // namespace

QString FormatTime(const QString& time, bool duration) {
    return FormatTime(time, duration, sgTimeFormat);
}

QString FormatTime(const QString& time, bool duration, const QString& timeFormat) {
    const QString form = timeFormat.trimmed();
    if (form == QLatin1String("hh:mm:ss"))
        return completed(time);
    if (form == QLatin1String("hh:mm"))
        return inMinutes(time, duration);
    if (form == QLatin1String("mm:ss"))
        return inMinutesAndSeconds(time);
    if (form == QLatin1String("Industriestunden"))
        return inDecimalHours(time, duration);
    // An unknown form gives an empty text, not the time as it came.
    return QString();
}

QString TimeInput(const QString& typed) {
    static const QRegularExpression letters(QStringLiteral("[a-zA-Z]"));
    QString text = fw::Text::replaceAll(typed, QStringLiteral("Uhr"), QString());
    // With separators and letters gone, "12:30 Uhr" and "1230" read alike; the number of
    // characters left then decides the layout.
    text.remove(QLatin1Char(':')).remove(QLatin1Char('.')).remove(letters);
    text = text.trimmed();
    const QString zero = QStringLiteral("00:00:00");
    if (text.isEmpty() || text.size() > 6 || !CCommonObjects::IsNumericOnlyNumbers(text.left(1)))
        return zero;
    switch (text.size()) {
    case 1:
        return QLatin1Char('0') + text + QLatin1String(":00:00");
    case 2:
        return text + QLatin1String(":00:00");
    case 3:
        // A single third digit counts as whole minutes: "123" becomes "12:03:00".
        return text.left(2) + QLatin1String(":0") + text.mid(2, 1) + QLatin1String(":00");
    case 4:
        return text.left(2) + QLatin1Char(':') + text.mid(2, 2) + QLatin1String(":00");
    case 5:
        // A single fifth digit counts as whole seconds: "12304" becomes "12:30:04".
        return text.left(2) + QLatin1Char(':') + text.mid(2, 2) + QLatin1String(":0") +
               text.mid(4, 1);
    default:
        return text.left(2) + QLatin1Char(':') + text.mid(2, 2) + QLatin1Char(':') + text.mid(4, 2);
    }
}

bool FormatTimeField(QLineEdit& field) {
    const QString text = field.text();
    // The dash is tested on its own because a number may carry a minus. Colons are taken out of a
    // copy first, so "08:30" is tested as "0830".
    if (text.contains(QLatin1Char('-')) ||
        !CCommonObjects::IsNumeric(QString(text).remove(QLatin1Char(':')))) {
        field.setText(QStringLiteral("00:00:00"));
        return false;
    }
    field.setText(FormatTime(text, false));
    // Decimal hours carry no colon, yet the field has to show one. The second pass reads what the
    // first wrote; as this FormatTime takes its form from the shared sgTimeFormat, that is
    // switched for the one call and then put back.
    if (!field.text().contains(QLatin1Char(':'))) {
        const QString saved = sgTimeFormat;
        sgTimeFormat = QStringLiteral("hh:mm:ss");
        field.setText(FormatTime(field.text(), false));
        sgTimeFormat = saved;
    }
    return true;
}

bool CheckForACorrectTime(const QString& time, bool timeOfDay, bool dashOnly) {
    return CTime::CheckTime(time, timeOfDay, dashOnly);
}

} // namespace mdlMain
