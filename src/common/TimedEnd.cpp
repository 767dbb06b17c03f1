#include "common/TimedEnd.h"

#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"

#include <QDateTime>
#include <algorithm>

TimedEnd TimedEnd::of(const QDateTime& start, const QDateTime& end) {
    const QDateTime from = start.toLocalTime();
    QDateTime to = std::max(end.toLocalTime(), from);
    if (to.date() > from.date()) {
        const QDateTime dayEnd = WallClock::firstFrom(from, from.date(), QTime(23, 59, 59));
        to = dayEnd.isValid() ? dayEnd : from;
    }
    return {mdlMain::FormatTimeToGerman(to.time()), lengthOf(from, to)};
}

QString TimedEnd::lengthOf(const QDateTime& start, const QDateTime& end) {
    const qint64 seconds = std::max<qint64>(0, WallClock::secondsBetween(start, end));
    return CTime::GetFormatedTimeFromSeconds(int(seconds), false);
}
