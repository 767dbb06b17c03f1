/*
 * Lets tests drive the recorder with a scripted desktop and a clock that stands still until `now`
 * is changed. SetUp hooks both into process-wide places and presets the mdlMain variables that
 * recording works from. A test then sets the front and the time, calls tick and reads the log back
 * with bookings. TearDown takes the hooks out again, because they point into a fixture that lives
 * for one test.
 */
#include "recording/RecordingFixture.h"

#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QApplication>
#include <sqlcipher/sqlite3.h>

void PrintTo(const Booking& b, std::ostream* os) {
    *os << b.key << ' ' << b.project.toStdString() << " \"" << b.text.toStdString() << "\" "
        << b.startDate.toStdString() << ' ' << b.startTime.toStdString() << '-'
        << b.endTime.toStdString() << ' ' << b.time.toStdString();
}

void RecordingFixture::SetUp() {
    EmptyDatabase::SetUp();
    auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
    probe = scripted.get();
    fw::FrontProbe::setCurrent(std::move(scripted));
    now = QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0));
    // The second source is the time that passed: at and setNow move both sources, clockJumps only
    // the first. After clockJumps(3600) the wall clock is an hour later and this value is
    // unchanged.
    fw::Clock::setSource([this] { return now; },
                         [this] { return now.toMSecsSinceEpoch() - jumpedMs; });
    CProjects projects;
    projects.AddNewProject(QStringLiteral("Webseite"));
    projects.SetLogAll(QStringLiteral("Webseite"), true);
    mdlMain::sgActiveProject = QStringLiteral("Webseite");
    mdlMain::bgAutomaticTime = true;
    mdlMain::bgPaused = false;
    mdlMain::igStopAfterMinutes = 0;
    mdlMain::igActiveDay = 9;
    mdlMain::sgPreviousProcess.clear();
    mdlMain::sgActualFrontProcessName.clear();
    mdlMain::sgActiveStartTime = QStringLiteral("10:00:00 Uhr");
    mdlMain::dgLastMouseX = 0;
    mdlMain::dgLastMouseY = 0;
    // Registered last, so that the statements SetUp itself runs are not counted.
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* counter, void*, void*) {
            ++*static_cast<int*>(counter);
            return 0;
        },
        &statements);
}

void RecordingFixture::TearDown() {
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    RunningBooking::forget();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Deletions posted with deleteLater wait for an event loop, which the fixture does not run;
    // this carries them out while the database is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mdlMain::sgActiveProject.clear();
    mdlMain::sgPreviousProcess.clear();
    fw::FrontProbe::setCurrent(nullptr);
    fw::Clock::setSource({});
    EmptyDatabase::TearDown();
}

void RecordingFixture::tick() {
    frmControlWindow::instance().tiRecordCurrentProcess_Action();
}

QList<Booking> RecordingFixture::bookings() {
    // The left join keeps bookings whose key matches no project, and the order by key lets tests
    // address rows by index.
    fw::RecordSet rows = db().select(QStringLiteral(
        "SELECT l.TKey, p.sProject, l.sProgram, l.sStartDate, l.sStartTime, l.sEndTime, l.sTime "
        "FROM T_SysActionLog l LEFT JOIN T_SysProjects p ON p.TKey = l.dProjectKey "
        "ORDER BY l.TKey"));
    QList<Booking> result;
    CProjects cast;
    for (; !rows.eof(); rows.moveNext())
        result << Booking{rows.integer(QStringLiteral("TKey")),
                          cast.CastFromDB(rows.text(QStringLiteral("sProject"))),
                          cast.CastFromDB(rows.text(QStringLiteral("sProgram"))),
                          cast.CastFromDB(rows.text(QStringLiteral("sStartDate"))),
                          rows.text(QStringLiteral("sStartTime")),
                          rows.text(QStringLiteral("sEndTime")),
                          rows.text(QStringLiteral("sTime"))};
    return result;
}

// Reading resets the count. bookings() runs a statement too, so ask for the count first.
int RecordingFixture::statementsSince() {
    const int counted = statements;
    statements = 0;
    return counted;
}

void RecordingFixture::setOption(const QString& name, int value) {
    mdlMain::SaveOption(0, name, QStringLiteral("Null"), QString::number(value),
                        QStringLiteral("Null"));
}
