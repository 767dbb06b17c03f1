/*
 * Cuts a booking off at the end of its day and measures its length. of() and ofKept() differ in
 * the clock they read the moments in and in how they find the day's last second, which they pass
 * to ending() as a function.
 */
#include "common/TimedEnd.h"

#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"

#include <QDateTime>
#include <algorithm>

namespace {

// The end from `from` to `end`, both as the clock of the texts shows them; lastSecond gives the
// last second of from's day in that clock.
template <typename LastSecond>
TimedEnd ending(const QDateTime& from, const QDateTime& end, LastSecond lastSecond) {
    QDateTime to = std::max(end, from);
    // A start at 23:50:00 and an end at 00:10:00 the next day give 23:59:59 and a length of
    // 00:09:59.
    if (to.date() > from.date()) {
        const QDateTime dayEnd = lastSecond();
        // firstFrom() finds none when the start lies past 23:59:59 by a fraction; the booking then
        // has length zero.
        to = dayEnd.isValid() ? dayEnd : from;
    }
    return {mdlMain::FormatTimeToGerman(to.time()), TimedEnd::lengthOf(from, to)};
}

bool shownLocally(const QDateTime& moment) {
    return moment.toLocalTime().offsetFromUtc() == moment.offsetFromUtc();
}

} // namespace

TimedEnd TimedEnd::of(const QDateTime& start, const QDateTime& end) {
    const QDateTime from = start.toLocalTime();
    return ending(from, end.toLocalTime(),
                  [&from] { return WallClock::firstFrom(from, from.date(), QTime(23, 59, 59)); });
}

TimedEnd TimedEnd::ofKept(const QDateTime& start, const QDateTime& end) {
    if (shownLocally(start) && shownLocally(end))
        return of(start, end);
    return ending(start, end, [&start] {
        return QDateTime(start.date(), QTime(23, 59, 59), Qt::OffsetFromUTC, start.offsetFromUtc());
    });
}

QString TimedEnd::lengthOf(const QDateTime& start, const QDateTime& end) {
    const qint64 seconds = std::max<qint64>(0, WallClock::secondsBetween(start, end));
    return CTime::GetFormatedTimeFromSeconds(int(seconds), false);
}
