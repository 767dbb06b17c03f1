#include "db/CProjects.h"

#include "common/TimedEnd.h"
#include "common/WallClock.h"
#include "db/CDictionary.h"
#include "db/LastRunningMoment.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Where a running booking ends when it is closed at end (an invalid end: at its start): the length
// is the time that passed, also across a clock change, and the end text is in the clock of the
// start text, also where the program starts again in another time zone. A start that names no
// moment closes it at its start.
TimedEnd closedAt(const QDateTime& start, const QString& startTime, const QDateTime& end) {
    if (!start.isValid())
        return {startTime, QStringLiteral("00:00:00")};
    return TimedEnd::ofKept(start, end.isValid() ? end : start);
}

// Closed program bookings without time or amount: what a crash can leave behind. An index that
// holds exactly these rows finds them without a walk through the log, and costs a write only
// while a booking is of that kind.
const QString kEmptyPrograms =
    QStringLiteral("sTime = '00:00:00' AND sEndTime <> '-' AND dAmount = 0 AND bAction = 0");

void deleteEmptyPrograms(fw::Database& db) {
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ActionLogEmptyPrograms ON "
                              "T_SysActionLog (sTime) WHERE ") +
               kEmptyPrograms);
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog INDEXED BY idx_ActionLogEmptyPrograms "
                              "WHERE ") +
               kEmptyPrograms);
}

QString projectOfBooking(fw::Database& db, qint64 projectKey) {
    return db
        .scalar(QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey = ?"), {projectKey})
        .toString();
}

} // namespace

void CProjects::RepairAfterACrash() {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::RecordSet running =
        db.select(QStringLiteral("SELECT TKey, sProgram, sStartDate, sStartTime, dProjectKey "
                                 "FROM T_SysActionLog WHERE sEndTime = '' LIMIT 1"));
    if (!running.eof()) {
        // Only the first running booking is closed, priced by its own project, at the last
        // moment the program is known to have run; without one, at its start: the time the
        // program was not running is never booked.
        const QString startTime = running.text(QStringLiteral("sStartTime"));
        const QDateTime start =
            WallClock::ofStored(running.text(QStringLiteral("sStartDate")), startTime,
                                LastRunningMoment::loadRunningStart());
        const TimedEnd end = closedAt(start, startTime, LastRunningMoment::load());
        AddInProgramLog(
            CastFromDB(projectOfBooking(db, running.integer(QStringLiteral("dProjectKey")))),
            double(running.integer(QStringLiteral("TKey"))),
            CastFromDB(running.text(QStringLiteral("sProgram"))), QString(), QString(), end.endTime,
            end.duration, 0, false, true, false);
    }
    fw::Savepoint cleanUp(db);
    deleteEmptyPrograms(db);
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = 0"));
    cleanUp.release();
}

void CProjects::UpdateZeroEntrysInLog() {
    fw::Database& db = mdlMain::ActiveConnection();
    // Found by the empty end: the kind's index would walk every program booking of the log.
    fw::RecordSet running = db.select(
        QStringLiteral("SELECT TKey, sProgram, sStartDate, sStartTime, dProjectKey, bAction "
                       "FROM T_SysActionLog WHERE sEndTime = '' AND +bAction = 0"));
    for (; !running.eof(); running.moveNext()) {
        const qint64 key = running.integer(QStringLiteral("TKey"));
        fw::RecordSet next = db.select(
            QStringLiteral("SELECT sStartDate, sStartTime, sProcessingTime FROM T_SysActionLog "
                           "WHERE TKey = ?"),
            {key + 1});
        if (next.eof()) {
            // Nothing followed: the booking is dropped with its words.
            CDictionary().ParseAndAddWords(CastFromDB(running.text(QStringLiteral("sProgram"))),
                                           true);
            db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey = ?"), {key});
            continue;
        }
        // A cost or revenue starts at "-": its processing time is when it was booked.
        QString nextStart = next.text(QStringLiteral("sStartTime"));
        const QString nextDate = next.text(QStringLiteral("sStartDate"));
        const QString startTime = running.text(QStringLiteral("sStartTime"));
        const QDateTime start =
            WallClock::ofStored(running.text(QStringLiteral("sStartDate")), startTime, {});
        if (!WallClock::ofStored(nextDate, nextStart, {}).isValid())
            nextStart = next.text(QStringLiteral("sProcessingTime"));
        const QDateTime nextMoment = WallClock::ofStored(nextDate, nextStart, {});
        // The following booking began at the first moment its date and time name after this one.
        const TimedEnd end = closedAt(
            start, startTime,
            nextMoment.isValid() ? WallClock::firstFrom(start, nextMoment.date(), nextMoment.time())
                                 : QDateTime());
        AddInProgramLog(
            CastFromDB(projectOfBooking(db, running.integer(QStringLiteral("dProjectKey")))),
            double(key), CastFromDB(running.text(QStringLiteral("sProgram"))), QString(), QString(),
            end.endTime, end.duration, 0, running.boolean(QStringLiteral("bAction")), true, false);
    }
}

void CProjects::DeleteEmptyEntrysInLog() {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysActionLog WHERE sEndTime = ''"));
}
