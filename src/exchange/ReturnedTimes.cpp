#include "exchange/ReturnedTimes.h"

#include "common/CTime.h"
#include "common/WallClock.h"
#include "exchange/CGenerateICS.h"
#include "exchange/ICalendarReader.h"

#include <QDate>

namespace {

QString storedTime(const QTime& time) {
    return CTime::GetOldLongTimeFormat(time.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

bool ReturnedTimes::mayDiffer(const QDate& day) {
    return WallClock::offsetChangeOn(day) > 0;
}

// The event the export writes for the booking, read back as the import reads it.
ReturnedTimes ReturnedTimes::of(const QString& date, const QString& start, const QString& end,
                                const QString& length) {
    const ReturnedTimes stored{start, end, length};
    const auto [from, to] = CGenerateICS::writtenMoments(date, start, end, length);
    if (!from.isValid())
        return stored;
    ICalendarReader::Event event;
    event.start = from.toLocalTime();
    event.end = to.toLocalTime();
    const QList<ICalendarReader::Day> days = ICalendarReader::days(event);
    if (days.size() != 1 || days[0].date != QDate::fromString(date, QStringLiteral("dd.MM.yyyy")))
        return stored;
    return {storedTime(days[0].start), storedTime(days[0].end),
            CTime::GetFormatedTimeFromSeconds(int(days[0].seconds), false)};
}
