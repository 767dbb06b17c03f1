#include "booking/SeriesLengths.h"

#include "booking/BookingFields.h"
#include "common/CTime.h"
#include "common/WallClock.h"

#include <algorithm>

namespace {

constexpr qint64 kDaySeconds = 24 * 3600;

// The wall clock's difference, an end before the start read on the next day.
qint64 steadyLength(const QString& start, const QString& end) {
    const qint64 seconds = CTime::CalculateDifferenceFromTimesInSeconds(start, end);
    return seconds < 0 ? seconds + kDaySeconds : seconds;
}

// The clock keeps its offset from the start on the day to the end, on the next day where the end
// lies before the start.
bool keepsOffsetThrough(const QDate& day, const QTime& start, const QTime& end) {
    return WallClock::keepsOffset(day) && (start <= end || WallClock::keepsOffset(day.addDays(1)));
}

} // namespace

SeriesLengths::SeriesLengths(const QList<QDate>& days, const QString& start, const QString& end)
    : m_start(start), m_end(end) {
    const qint64 steady = steadyLength(start, end);
    if (days.isEmpty()) {
        m_shown = steady;
        return;
    }
    // Times that name no time of day last the wall clock's difference on every day.
    const QTime from = WallClock::storedTime(start);
    const QTime to = WallClock::storedTime(end);
    const bool readable = from.isValid() && to.isValid();
    bool anySteady = !readable;
    QList<Day> lengths;
    lengths.reserve(days.size());
    for (const QDate& day : days) {
        const qint64 seconds = readable ? WallClock::secondsOverMidnight(day, from, to) : steady;
        if (seconds < 0) {
            m_refused = true;
            return;
        }
        anySteady = anySteady || keepsOffsetThrough(day, from, to);
        lengths << Day{day, seconds};
    }
    if (anySteady) {
        m_shown = steady;
    } else {
        m_changeDay = days.constFirst();
        m_shown = lengths.constFirst().seconds;
    }
    for (const Day& day : lengths) {
        if (day.seconds != m_shown)
            m_others << day;
    }
}

QString SeriesLengths::endAfter(const QString& duration) const {
    const QTime start = WallClock::storedTime(m_start);
    if (!m_changeDay.isValid() || !start.isValid())
        return BookingFields::EndFromDuration(m_start, duration, true);
    const QDateTime from = WallClock::startOnDay(m_changeDay, start, WallClock::storedTime(m_end));
    return BookingFields::EndAfter(from, CTime::GetSecondsFromFormatedTime(duration), true);
}
