#include "recording/mdlMain_recordingstate.h"

#include "common/TimedEnd.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/FrontProbe.h"
#include "fw/RecordSet.h"
#include "recording/RunningBooking.h"

namespace mdlMain {

bool bgAddProg = false;
bool bgPaused = false;
QString sgPreviousProcess;
QString sgActualFrontProcessName;
qint64 igActualFrontProcessId = 0;
QString sgActiveStartTime;
QDateTime gActiveStart;
QString sgStartDate;
QString sgEndTime;
QString sgTime;
int igActiveDay = 0;
double dgLastMouseX = 0;
double dgLastMouseY = 0;

namespace {

QString projectName(double projectKey) {
    const QVariant stored = ActiveConnection().scalar(
        QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey = ?"), {qint64(projectKey)});
    return CProjects().CastFromDB(stored.toString());
}

// A booking ends on the day it started: at midnight recording closes it at the day's last second.
// It ends at the last moment recording knows it ran: not in hours the computer slept.
// Its length is the time that passed since the moment it started; only the running booking's own
// moment knows which of two moments its start names on the night the clock is set back.
TimedEnd endAt(const QString& startDate, const QString& startTime, const QDateTime& known,
               const QDateTime& end) {
    const QDateTime start = WallClock::ofStored(startDate, startTime, known);
    return TimedEnd::of(start.isValid() ? start : end, end);
}

} // namespace

void CloseRunningBookings() {
    const QDateTime runningStart = RunningBooking::start();
    const QDateTime end = RunningBooking::lastMoment();
    RunningBooking::forget();
    fw::RecordSet running = ActiveConnection().select(
        QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, sStartTime, bAction FROM "
                       "T_SysActionLog WHERE sEndTime = '' OR sEndTime IS NULL ORDER BY TKey"));
    for (; !running.eof(); running.moveNext()) {
        CProjects projects;
        const QString startDate = projects.CastFromDB(running.text(QStringLiteral("sStartDate")));
        const TimedEnd closed =
            endAt(startDate, running.text(QStringLiteral("sStartTime")), runningStart, end);
        projects.AddInProgramLog(projectName(running.number(QStringLiteral("dProjectKey"))),
                                 running.number(QStringLiteral("TKey")),
                                 projects.CastFromDB(running.text(QStringLiteral("sProgram"))),
                                 startDate, QString(), closed.endTime, closed.duration, 0,
                                 running.boolean(QStringLiteral("bAction")), true);
    }
}

void SetActiveStart(const QDateTime& moment) {
    sgActiveStartTime = FormatTimeToGerman(moment.time());
    gActiveStart = moment;
}

void StoreMousePosition() {
    const QPoint mouse = fw::FrontProbe::current().pointerPosition().value_or(QPoint());
    dgLastMouseX = mouse.x();
    dgLastMouseY = mouse.y();
}

} // namespace mdlMain

namespace recording {

bool databaseOpen() {
    return mdlMain::ProjectsDBOpen();
}

} // namespace recording
