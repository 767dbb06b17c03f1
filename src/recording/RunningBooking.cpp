/*
 * Keeps one open booking in memory beside its row in the action log. Opening adds a row without an
 * end and remembers its key and start; closing finds the row again and fills in the end and
 * duration if it is still open. Regular looks through closeIfClockJumped() renew a clock reading,
 * and a jump since that reading moves the end back to it. The functions share one static record,
 * in which key 0 means that nothing runs.
 */
#include "recording/RunningBooking.h"

#include "common/TimedEnd.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/ClockReading.h"
#include "fw/Database.h"
#include "recording/mdlMain_recordingstate.h"

namespace {

struct Running {
    double key = 0;
    QString project;
    QString text;
    QString startTime;
    QDateTime start;
    // When recording last looked at it.
    fw::ClockReading seen;
};

Running& running() {
    static Running booking;
    return booking;
}

// The row is still the booking that was opened, and it has no end yet.
bool stillOpen(const Running& booking) {
    // The start time is compared as well as the key, so another row under the same key is not
    // taken for this booking.
    const QVariant open = mdlMain::ActiveConnection().scalar(
        QStringLiteral("SELECT COUNT(TKey) FROM T_SysActionLog WHERE TKey = ? AND sStartTime = ? "
                       "AND (sEndTime = '' OR sEndTime IS NULL)"),
        {qint64(booking.key), booking.startTime});
    return open.toInt() > 0;
}

bool recorded(const QString& project, const QString& text) {
    if (CProjects().GetLogAll(project))
        return true;
    const double projectKey = CProjects().GetProjectKey(project);
    return CPrefs().IsProgramAvailable(text, projectKey) == QStringLiteral("True");
}

// The last look before a jump of the clock that recording has not yet looked at; invalid without.
QDateTime lookBeforeJump() {
    const fw::ClockReading& seen = running().seen;
    return seen.jumpedBefore(fw::ClockReading::now()) ? seen.moment() : QDateTime();
}

} // namespace

void RunningBooking::openIfRecorded(const QString& project, const QString& text,
                                    const QDateTime& start) {
    // Dropped before the checks, so a refused opening leaves nothing running. The old row gets no
    // end here; close() has to come first for that.
    forget();
    if (project.isEmpty() || !recorded(project, text))
        return;
    const QString startTime = mdlMain::FormatTimeToGerman(start.time());
    if (!CProjects().AddInProgramLog(project, 0, text,
                                     mdlMain::FormatDateToGerman(start.date(), false), startTime,
                                     QString(), QString(), 0, false, false))
        return;
    // The key is read back as the project's last one, so no other row of the project may be added
    // between these two calls.
    const double key = CProjects().GetLastTKeyFromLog(project);
    running() = Running{key, project, text, startTime, start, fw::ClockReading::now()};
}

void RunningBooking::close(const QDateTime& end) {
    // Worked out before forget(), which wipes the last look; the record is copied for the same
    // reason.
    const QDateTime jump = lookBeforeJump();
    const Running booking = running();
    forget();
    if (booking.key == 0 || !recording::databaseOpen() || !stillOpen(booking))
        return;
    // With a last look at 12:00 and the computer asleep until 14:00, the booking ends at 12:00
    // even when the caller passes 14:00.
    const TimedEnd closed = TimedEnd::of(booking.start, jump.isValid() ? jump : end);
    CProjects().AddInProgramLog(booking.project, booking.key, booking.text, QString(), QString(),
                                closed.endTime, closed.duration, 0, false, true);
}

void RunningBooking::closeAt(const QString& endTime) {
    const QDateTime start = running().start.toLocalTime();
    const QDateTime named =
        WallClock::ofStored(mdlMain::FormatDateToGerman(start.date(), false), endTime, {});
    const QDateTime end =
        named.isValid() ? WallClock::firstFrom(start, named.date(), named.time()) : QDateTime();
    close(end.isValid() ? end : start);
}

bool RunningBooking::closeIfClockJumped() {
    const QDateTime jump = lookBeforeJump();
    if (jump.isValid()) {
        close(jump);
        return true;
    }
    // Renewed only when no jump was found, since a newer reading would hide the jump.
    running().seen = fw::ClockReading::now();
    return false;
}

QDateTime RunningBooking::lastMoment() {
    const QDateTime jump = lookBeforeJump();
    return jump.isValid() ? jump : fw::Clock::now();
}

bool RunningBooking::isRunning() {
    return running().key != 0;
}

QDateTime RunningBooking::start() {
    return running().start;
}

void RunningBooking::forget() {
    running() = Running{};
}
