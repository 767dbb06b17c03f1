/*
 * Takes a booking's stored times through the export's moments and back through the import's split
 * into days. Where that does not end in one day, the booking's own, the stored times are returned
 * unchanged.
 */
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

// The event the export writes for the booking, read back as the import reads it.
ReturnedTimes ReturnedTimes::of(const QString& date, const QString& start, const QString& end,
                                const QString& length, const std::optional<QTimeZone>& zone) {
    const ReturnedTimes stored{start, end, length};
    const auto [from, to] = CGenerateICS::eventMoments(date, start, end, length, zone);
    // Moments that are invalid or run backwards make no event to read back. Equal ones pass: a
    // booking without length is still tried.
    if (!from.isValid() || !to.isValid() || to < from)
        return stored;
    ICalendarReader::Event event;
    event.start = WallClock::onClock(from, zone);
    event.end = WallClock::onClock(to, zone);
    event.ownExport = true;
    const QList<ICalendarReader::Day> days = ICalendarReader::days(event);
    // A date that cannot be read gives an invalid QDate, which equals no valid day.
    if (days.size() != 1 || days[0].date != QDate::fromString(date, QStringLiteral("dd.MM.yyyy")))
        return stored;
    return {storedTime(days[0].start), storedTime(days[0].end),
            CTime::GetFormatedTimeFromSeconds(int(days[0].seconds), false)};
}
