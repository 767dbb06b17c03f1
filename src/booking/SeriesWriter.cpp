/*
 * Turns a date range and ticked weekdays into stored bookings, one day after the other. Each day
 * goes to the log writer, a cost or revenue in one call, an activity in two that open and then
 * complete it. The booking's key is then read back and marked for undo. The running count is both
 * the result and the choice of undo mark, so one object serves one series.
 */
#include "booking/SeriesWriter.h"

#include "booking/BookingPrice.h"
#include "booking/Log.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"

namespace {

// The key the writer gave its newest booking: the highest of the whole log, read from the key's
// index (the project's newest would need a pass over all of the project's bookings).
double newestBookingKey() {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT MAX(TKey) FROM T_SysActionLog"))
        .toDouble();
}

} // namespace

// Qt counts Monday 1 to Sunday 7: Sunday gives 7 % 7 + 1 = 1, Monday 2, Saturday 7.
int SeriesWriter::dayOfWeek(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

QList<QDate> SeriesWriter::days(const QDate& first, const QDate& last, const Weekdays& ticked) {
    QList<QDate> booked;
    // A first day after the last yields an empty list, so nothing is written.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (ticked[dayOfWeek(day)])
            booked << day;
    }
    return booked;
}

int SeriesWriter::write(const QDate& first, const QDate& last, const Weekdays& ticked) {
    for (const QDate& day : days(first, last, ticked)) {
        if (!writeDay(day)) {
            qCWarning(lcBooking) << "series ended at" << day << "after" << m_written
                                 << "bookings: the writer refused a record";
            break;
        }
    }
    return m_written;
}

bool SeriesWriter::writeDay(const QDate& day) {
    const Booking& b = m_booking;
    const QString date = mdlMain::FormatDateToGerman(day, false);
    CProjects writer;
    if (!b.activity) {
        if (!writer.AddInProgramLog(b.project, 0, b.text, date, b.startTime, QStringLiteral("-"),
                                    QStringLiteral("-"), b.amount, false, false))
            return false;
        // The writer reports only success, so the key must be read before another booking enters
        // the log.
        mark(newestBookingKey());
        return true;
    }
    if (!writer.AddInProgramLog(b.project, 0, b.text, date, b.startTime, QString(), QString(), 0,
                                true, false))
        return false;
    const double key = newestBookingKey();
    const int seconds = int(WallClock::storedSecondsOverMidnight(date, b.startTime, b.endTime));
    const bool closed =
        writer.AddInProgramLog(b.project, 0, b.text, QString(), QString(), b.endTime,
                               CTime::GetFormatedTimeFromSeconds(seconds, false),
                               BookingPrice::Amount(b.hourlyRate, seconds), true, true);
    // The opened booking stays even when its completion was refused: it belongs to the step.
    mark(key);
    // A refused completion ends the series, yet its opened booking is already counted in
    // m_written.
    return closed;
}

void SeriesWriter::mark(double key) {
    // Tested before the count rises: only the first booking of the series gets "ins", the later
    // ones "insAll".
    mdlMain::SetRollback(key, m_written == 0 ? QStringLiteral("ins") : QStringLiteral("insAll"));
    ++m_written;
}
