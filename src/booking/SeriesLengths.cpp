#include "booking/SeriesLengths.h"

#include "booking/BookingFields.h"
#include "common/CTime.h"
#include "common/WallClock.h"

#include <algorithm>

SeriesLengths::SeriesLengths(const QList<QDate>& days, const QString& start, const QString& end)
    : m_start(start), m_end(end) {
    const qint64 steady = CTime::CalculateDifferenceFromTimesInSeconds(start, end);
    if (days.isEmpty()) {
        m_refused = steady < 0;
        m_shown = std::max<qint64>(steady, 0);
        return;
    }
    // Times that name no time of day last the wall clock's difference on every day.
    const QTime from = WallClock::storedTime(start);
    const QTime to = WallClock::storedTime(end);
    const bool readable = from.isValid() && to.isValid();
    bool anySteady = false;
    QList<Day> lengths;
    lengths.reserve(days.size());
    for (const QDate& day : days) {
        const qint64 seconds = readable ? WallClock::secondsOnDay(day, from, to) : steady;
        if (seconds < 0) {
            m_refused = true;
            return;
        }
        anySteady = anySteady || WallClock::keepsOffset(day);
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
        return BookingFields::EndFromDuration(m_start, duration);
    const QDateTime from = WallClock::startOnDay(m_changeDay, start, WallClock::storedTime(m_end));
    return BookingFields::EndAfter(from, CTime::GetSecondsFromFormatedTime(duration));
}
