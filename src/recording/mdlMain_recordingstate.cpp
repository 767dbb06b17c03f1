#include "recording/mdlMain_recordingstate.h"

#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/FrontProbe.h"
#include "fw/RecordSet.h"
#include "recording/RunningBooking.h"

namespace mdlMain {

bool bgAddProg = false;
QString sgPreviousProcess;
QString sgActualFrontProcessName;
qint64 igActualFrontProcessId = 0;
QString sgActiveStartTime;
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
QString endTimeFor(const QString& startDate) {
    const QDateTime now = fw::Clock::now();
    if (startDate == FormatDateToGerman(now.date(), false))
        return FormatTimeToGerman(now.time());
    return QStringLiteral("23:59:59 Uhr");
}

} // namespace

void CloseRunningBookings() {
    RunningBooking::forget();
    fw::RecordSet running = ActiveConnection().select(
        QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, bAction FROM "
                       "T_SysActionLog WHERE sEndTime = '' OR sEndTime IS NULL ORDER BY TKey"));
    for (; !running.eof(); running.moveNext()) {
        CProjects projects;
        const QString startDate = projects.CastFromDB(running.text(QStringLiteral("sStartDate")));
        projects.AddInProgramLog(projectName(running.number(QStringLiteral("dProjectKey"))),
                                 running.number(QStringLiteral("TKey")),
                                 projects.CastFromDB(running.text(QStringLiteral("sProgram"))),
                                 startDate, QString(), endTimeFor(startDate), QString(), 0,
                                 running.boolean(QStringLiteral("bAction")), true);
    }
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
