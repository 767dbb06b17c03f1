/*
 * Turns dates and clock times into moments and measures the seconds that passed between them, also
 * on days when the clocks change. moments() is the base: it lists the moments at which a clock
 * shows a given date and time, one as a rule, two when an hour is repeated. The stretch functions
 * choose among these the shortest pair that does not run backwards, and secondsOnDay() measures
 * that pair, with -1 when there is none. storedSeconds() parses texts and leaves what it cannot
 * read to the plain subtraction in CTime.
 */
#include "common/WallClock.h"

#include "common/CTime.h"

#include <algorithm>

namespace {

QTime wholeSeconds(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

QDateTime shownAt(const QDate& date, const QTime& time, const WallClock::Zone& zone) {
    return zone ? QDateTime(date, time, *zone) : QDateTime(date, time);
}

} // namespace

QDateTime WallClock::onClock(const QDateTime& moment, const Zone& zone) {
    return zone ? moment.toTimeZone(*zone) : moment.toLocalTime();
}

QDateTime WallClock::dayStart(const QDate& day, const Zone& zone) {
    return zone ? day.startOfDay(*zone) : day.startOfDay();
}

// The last day asked is kept, as the lengths of a day's bookings are asked one after the other.
bool WallClock::keepsOffset(const QDate& day) {
    thread_local QDate asked;
    thread_local bool answer = true;
    if (day != asked) {
        asked = day;
        answer = QDateTime(day, QTime(0, 0)).offsetFromUtc() ==
                 QDateTime(day.addDays(1), QTime(0, 0)).offsetFromUtc();
    }
    return answer;
}

// Positive when the clock goes forward: from 3600 to 7200 seconds gives 3600. A change at midnight
// itself counts for the day it opens.
int WallClock::offsetChangeOn(const QDate& day, const Zone& zone) {
    // The offsets just before the day and at its last moment.
    return dayStart(day.addDays(1), zone).addSecs(-1).offsetFromUtc() -
           dayStart(day, zone).addSecs(-1).offsetFromUtc();
}

QList<QDateTime> WallClock::moments(const QDate& date, const QTime& time, const Zone& zone) {
    const QDateTime guess = shownAt(date, time, zone);
    // The offsets around the time: a clock change lies within half a day of it.
    QList<int> offsets;
    for (const qint64 hours : {-12, 0, 12}) {
        const int offset = guess.addSecs(hours * 3600).offsetFromUtc();
        if (!offsets.contains(offset))
            offsets << offset;
    }
    QList<QDateTime> found;
    for (const int offset : offsets) {
        // Each offset gives a candidate that must show the wanted date and time again. With
        // offsets of one and two hours, 02:30 in a repeated hour gives 00:30 and 01:30 UTC, and
        // both pass; in a skipped hour neither does.
        const QDateTime moment = onClock(QDateTime(date, time, Qt::UTC).addSecs(-offset), zone);
        if (moment.date() == date && moment.time() == time && !found.contains(moment))
            found << moment;
    }
    std::sort(found.begin(), found.end());
    // A time the clock skipped leaves Qt's own guess, so the list is never empty and callers may
    // take constFirst().
    return found.isEmpty() ? QList<QDateTime>{guess} : found;
}

QDateTime WallClock::firstFrom(const QDateTime& from, const QDate& date, const QTime& time) {
    // moments() is sorted, so the first hit is the earliest.
    for (const QDateTime& moment : moments(date, time)) {
        if (moment >= from)
            return moment;
    }
    return {};
}

QDateTime WallClock::ofStored(const QString& date, const QString& time, const QDateTime& known) {
    const QDate day = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const QTime at = storedTime(time);
    if (!day.isValid() || !at.isValid())
        return {};
    // A moment kept with its offset shows the date and time of the clock it was taken in, which
    // need not be the local one now.
    const QDateTime shown = known.timeSpec() == Qt::OffsetFromUTC ? known : known.toLocalTime();
    // In a repeated hour the texts alone cannot tell which pass is meant; the known moment can, as
    // long as it shows them. Its fraction of a second is cut, since the texts hold none.
    if (known.isValid() && shown.date() == day && wholeSeconds(shown.time()) == at)
        return known;
    return moments(day, at).constFirst();
}

QTime WallClock::storedTime(const QString& text) {
    // Drops " Uhr" or anything else behind the first blank; hours above 23 give an invalid time.
    return QTime::fromString(text.section(QLatin1Char(' '), 0, 0), QStringLiteral("H:mm:ss"));
}

qint64 WallClock::secondsBetween(const QDateTime& from, const QDateTime& to) {
    return to.toSecsSinceEpoch() - from.toSecsSinceEpoch();
}

std::pair<QDateTime, QDateTime> WallClock::stretchOnDay(const QDate& day, const QTime& start,
                                                        const QTime& end, const Zone& zone) {
    return stretchBetween(day, start, day, end, zone);
}

std::pair<QDateTime, QDateTime> WallClock::stretchBetween(const QDate& startDay, const QTime& start,
                                                          const QDate& endDay, const QTime& end,
                                                          const Zone& zone) {
    std::pair<QDateTime, QDateTime> shortest;
    if (!startDay.isValid() || !endDay.isValid() || !start.isValid() || !end.isValid())
        return shortest;
    for (const QDateTime& from : moments(startDay, start, zone)) {
        for (const QDateTime& to : moments(endDay, end, zone)) {
            const qint64 seconds = secondsBetween(from, to);
            // Backward pairs are left out. In a repeated hour, 02:50 to 02:10 thus gives 20
            // minutes, from the first pass to the second.
            if (seconds >= 0 && (!shortest.first.isValid() ||
                                 seconds < secondsBetween(shortest.first, shortest.second)))
                shortest = {from, to};
        }
    }
    return shortest;
}

std::pair<QDateTime, QDateTime> WallClock::stretchOverMidnight(const QDate& day, const QTime& start,
                                                               const QTime& end, const Zone& zone) {
    return stretchBetween(day, start, day.addDays(1), end, zone);
}

// Lets the end decide which pass of a repeated hour the start belongs to; without a fitting end
// the earliest moment is taken.
QDateTime WallClock::startOnDay(const QDate& day, const QTime& start, const QTime& end) {
    const QDateTime shortest = stretchOnDay(day, start, end).first;
    return shortest.isValid() ? shortest : moments(day, start).constFirst();
}

qint64 WallClock::secondsOnDay(const QDate& day, const QTime& start, const QTime& end) {
    // Without an offset change, clock difference and passed time are equal, which spares building
    // moments. Invalid values go on to stretchOnDay(), whose empty pair turns into -1.
    if (day.isValid() && start.isValid() && end.isValid() && keepsOffset(day))
        return start <= end ? start.secsTo(end) : -1;
    const auto [from, to] = stretchOnDay(day, start, end);
    return from.isValid() ? secondsBetween(from, to) : -1;
}

qint64 WallClock::storedSeconds(const QString& date, const QString& start, const QString& end) {
    const QDate day = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const QTime from = storedTime(start);
    const QTime to = storedTime(end);
    // The plain subtraction can give any negative number, whereas secondsOnDay() has -1 as its
    // only one.
    if (!day.isValid() || !from.isValid() || !to.isValid())
        return CTime::CalculateDifferenceFromTimesInSeconds(start, end);
    return secondsOnDay(day, from, to);
}

qint64 WallClock::secondsOverMidnight(const QDate& day, const QTime& start, const QTime& end) {
    // The same day is tried first: 22:00 to 01:30 fails there and gives 12600 seconds with the end
    // on the next.
    const qint64 seconds = secondsOnDay(day, start, end);
    if (seconds >= 0)
        return seconds;
    const auto [from, to] = stretchOverMidnight(day, start, end);
    return from.isValid() ? secondsBetween(from, to) : -1;
}

qint64 WallClock::storedSecondsOverMidnight(const QString& date, const QString& start,
                                            const QString& end) {
    const QDate day = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const QTime from = storedTime(start);
    const QTime to = storedTime(end);
    if (!day.isValid() || !from.isValid() || !to.isValid())
        return storedSeconds(date, start, end);
    return secondsOverMidnight(day, from, to);
}

bool WallClock::endsNextDay(const QString& date, const QString& start, const QString& end) {
    const QDate day = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const QTime from = storedTime(start);
    const QTime to = storedTime(end);
    return day.isValid() && from.isValid() && to.isValid() && secondsOnDay(day, from, to) < 0;
}

qint64 WallClock::passedSeconds(const QString& date, const QString& start, const QString& end) {
    const qint64 seconds = storedSeconds(date, start, end);
    // Replaces the bare -1 by the signed clock difference: 10:00:00 to 09:00:00 gives -3600.
    return seconds >= 0 ? seconds : CTime::CalculateDifferenceFromTimesInSeconds(start, end);
}

QString WallClock::shownLength(const QString& date, const QString& start, const QString& end,
                               const QString& stored) {
    // Only an empty or negative stored length is computed anew, and a backward stretch then shows
    // as zero.
    if (!stored.isEmpty() && !stored.startsWith(QLatin1Char('-')))
        return stored;
    const qint64 seconds = storedSeconds(date, start, end);
    return CTime::GetFormatedTimeFromSeconds(int(std::max<qint64>(seconds, 0)), false);
}
