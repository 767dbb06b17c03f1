/*
 * Turns time texts into a count of seconds and back, so that sums and differences are plain
 * integer arithmetic between the two conversions. Reading tries the fixed stored form first and
 * falls back to partsOf, which cuts the other forms by length and position without looking at the
 * separators. CheckTime is a separate test that the conversions do not call.
 */
#include "common/CTime.h"

#include "fw/Regional.h"
#include "fw/Text.h"

#include <cmath>
#include <optional>

namespace {

struct Parts {
    QString hours, minutes, seconds;
};

Parts partsOf(const QString& text) {
    const qsizetype length = text.size();
    // Five characters are "hh:mm"; the seconds stay empty.
    if (length == 5)
        return {text.left(2), text.mid(3, 2), QString()};
    // Has to come before the tests on greater lengths: "05:30 min." has ten characters and would
    // otherwise be cut as hours, minutes and seconds. Here it gives minutes "05" and seconds "30".
    const qsizetype min = text.indexOf(QLatin1String("min."), 0, Qt::CaseInsensitive);
    if (min >= 0) {
        const QString kept = text.left(min).trimmed();
        return {QString(), kept.left(kept.indexOf(QLatin1Char(':'))), kept.right(2)};
    }
    if (length == 7)
        return {text.left(1), text.mid(2, 2), text.right(2)};
    if (length == 8)
        return {text.left(2), text.mid(3, 2), text.right(2)};
    // Counted from the end, as the hours take three digits or more: "100:00:00" gives "100", "00"
    // and "00".
    if (length >= 9 && length <= 13)
        return {text.left(length - 6), text.mid(length - 5, 2), text.right(2)};
    return {QString(), QString(), text.right(2)};
}

// The stored form "hh:mm:ss", with or without " Uhr", read without the regional number reader
// that the typed forms need; none for any other form.
std::optional<int> storedSeconds(QStringView text) {
    if (text.endsWith(QLatin1String(" Uhr")))
        text.chop(4);
    if (text.size() != 8 || text[2] != QLatin1Char(':') || text[5] != QLatin1Char(':'))
        return std::nullopt;
    int value[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        if (i == 2 || i == 5)
            continue;
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Positions 0-1, 3-4 and 6-7 fall to index 0, 1 and 2 by i / 3, the colons being skipped:
        // "08:30:00" gives 8, 30 and 0, thus 30600 seconds.
        value[i / 3] = value[i / 3] * 10 + (c - u'0');
    }
    return value[0] * 3600 + value[1] * 60 + value[2];
}

bool isDigitAt(const QString& text, int position) {
    // Positions count from 1, here and in numberAt.
    const QChar c = text.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int numberAt(const QString& text, int position) {
    return int(fw::Regional::readNumber(text.mid(position - 1, 2)));
}

bool isValidTime(const QString& text, bool timeOfDay) {
    if (timeOfDay && (text.size() != 12 ||
                      text.right(3).compare(QLatin1String("Uhr"), Qt::CaseInsensitive) != 0))
        return false;
    // The length test comes first, as at() needs a position within the text.
    if (text.size() < 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':'))
        return false;
    for (int position : {1, 2, 4, 5, 7, 8})
        if (!isDigitAt(text, position))
            return false;
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')))
        return false;
    // Only a time of day is held to 23:59:59; in a duration 75 minutes pass.
    return !timeOfDay ||
           (numberAt(text, 1) <= 23 && numberAt(text, 4) <= 59 && numberAt(text, 7) <= 59);
}

} // namespace

int CTime::GetSecondsFromFormatedTime(const QString& time) {
    if (const std::optional<int> stored = storedSeconds(time))
        return *stored;
    QString text = time;
    const qsizetype uhr = text.indexOf(QLatin1String("Uhr"), 0, Qt::CaseInsensitive);
    if (uhr >= 0)
        text = text.left(uhr).trimmed();
    const Parts parts = partsOf(text);
    const double seconds = fw::Regional::readNumber(parts.hours) * 3600 +
                           fw::Regional::readNumber(parts.minutes) * 60 +
                           fw::Regional::readNumber(parts.seconds);
    return fw::Text::toInteger(seconds);
}

int CTime::CalculateDifferenceFromTimesInSeconds(const QString& first, const QString& second) {
    return GetSecondsFromFormatedTime(second) - GetSecondsFromFormatedTime(first);
}

QString CTime::GetFormatedTimeFromSeconds(int seconds, bool minutesOnly) {
    using fw::Text::zeroPadded;
    const double s = seconds;
    if (minutesOnly) {
        const double minutes = std::floor(s / 60);
        return zeroPadded((long long)minutes, 2) + QLatin1Char(':') +
               zeroPadded((long long)std::floor(s - minutes * 60), 2);
    }
    // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds; with minutesOnly above, the
    // minutes run on: "62:05".
    const double hours = std::floor(s / 3600);
    const double minutes = std::floor(s / 60) - hours * 60;
    return zeroPadded((long long)hours, 2) + QLatin1Char(':') + zeroPadded((long long)minutes, 2) +
           QLatin1Char(':') + zeroPadded((long long)std::floor(s - hours * 3600 - minutes * 60), 2);
}

QString CTime::GetDifferencesFromTimes(const QString& start, const QString& end) {
    return GetFormatedTimeFromSeconds(CalculateDifferenceFromTimesInSeconds(start, end), false);
}

QString CTime::AddTimeOnOtherTime(const QString& first, const QString& second) {
    // No wrap at midnight: 23 hours and 2 hours give "25:00:00".
    return GetFormatedTimeFromSeconds(
        GetSecondsFromFormatedTime(first) + GetSecondsFromFormatedTime(second), false);
}

bool CTime::CheckTime(const QString& time, bool timeOfDay, bool dashOnly) {
    if (dashOnly)
        return time == QLatin1String("-");
    return isValidTime(time, timeOfDay);
}

QString CTime::GetOldLongTimeFormat(const QString& time) {
    return time + QLatin1String(" Uhr");
}
