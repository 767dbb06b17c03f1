/*
 * Finds the moment behind a wall time: shownOn returns what Qt finds valid and hands the rest to
 * momentShowing, which tries two offsets.
 */
#include "exchange/ClockGap.h"

#include <QDateTime>

#include <algorithm>

namespace ClockGap {

qint64 momentShowing(qint64 wall, int near, const std::function<int(qint64)>& offsetAt) {
    const int there = offsetAt(wall - near);
    if (there == near)
        return wall - near;
    // For 02:30 in Berlin's gap near is +2 h and there +1 h; 01:30 UTC has +2 h again, so the
    // smaller offset decides.
    if (offsetAt(wall - there) == there)
        return wall - there;
    // Neither offset shows the wall time: the clock skips it, going from the smaller to the larger.
    return wall - std::min(near, there);
}

QDateTime shownOn(const QDate& date, const QTime& time, const std::optional<QTimeZone>& zone) {
    const QDateTime moment = zone ? QDateTime(date, time, *zone) : QDateTime(date, time);
    if (moment.isValid())
        return moment;
    const auto offsetAt = [&zone](qint64 at) {
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(at, QTimeZone::utc());
        return zone ? zone->offsetFromUtc(utc) : utc.toLocalTime().offsetFromUtc();
    };
    // The wall time taken as UTC is off by the offset only, close enough for a first guess.
    const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(
        momentShowing(wall, offsetAt(wall), offsetAt), QTimeZone::utc());
    return zone ? utc.toTimeZone(*zone) : utc.toLocalTime();
}

} // namespace ClockGap
