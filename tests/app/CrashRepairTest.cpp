#include "app/App.h"
#include "app/ProgramRun.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "common/CTime.h"
#include "db/CProjects.h"
#include "fw/ScriptedFrontProbe.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"

#include <QDir>
#include <memory>

namespace {

constexpr int kCommitSeconds = 60;

// The real program started in-process on a clock of the test's, recording one front window
// while the test lets the seconds pass, and killed: what it had not committed is gone.
class CrashRepairTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
    }
    void TearDown() override {
        RunningBooking::forget();
        ProgramRun::TearDown();
        fw::FrontProbe::setCurrent(nullptr);
    }

    // Starts the program, lets it record the window for the given seconds after a few seconds
    // in front, and kills it. The commit timer runs from the start, as the control window's does.
    void recordAndKill(const QString& window, int seconds) {
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        CProjects().SetLogAll(mdlMain::sgActiveProject, true);
        const QDateTime started = now;
        now = now.addSecs(5);
        probe->show("editor", window);
        App::instance().Event_Deactivate();
        frmControlWindow& control = frmControlWindow::instance();
        control.tiRecordCurrentProcess_Action();
        for (int second = 1; second <= seconds; ++second) {
            now = now.addSecs(1);
            control.tiRecordCurrentProcess_Action();
            if (started.secsTo(now) % kCommitSeconds == 0)
                control.tiCommit_Action();
        }
        kill();
    }

    // Like kill -9: nothing that was not committed stays, no quit sequence runs.
    void kill() {
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        mdlMain::gActiveProjectsDB.reset();
        RunningBooking::forget();
        endRun();
    }

    // The seconds booked for the window, and whether a booking of it still runs.
    static int bookedSeconds(fw::Database& db, const QString& window, bool* running = nullptr) {
        fw::RecordSet rows =
            db.select("SELECT sEndTime, sTime FROM T_SysActionLog WHERE sProgram = ?",
                      {CProjects().CastToDB("editor - " + window)});
        int seconds = 0;
        for (; !rows.eof(); rows.moveNext()) {
            seconds += int(CTime::GetSecondsFromFormatedTime(rows.text("sTime")));
            if (running && rows.text("sEndTime").isEmpty())
                *running = true;
        }
        return seconds;
    }

    fw::ScriptedFrontProbe* probe = nullptr;
};

// A crash loses at most one commit interval and books nothing of the time the program did not
// run, whenever the next start comes.
TEST_F(CrashRepairTest, ABookingLeftRunningEndsWhereTheProgramLastRan) {
    struct Case {
        int workedSeconds;
        int restartAfterSeconds;
    };
    const Case cases[] = {{10, 0},     {10, 120}, {10, 86400}, {70, 0},     {70, 120},
                          {70, 86400}, {130, 0},  {130, 120},  {130, 86400}};
    for (const Case& c : cases) {
        const QString window = QStringLiteral("Brief %1 s, Neustart nach %2 s")
                                   .arg(c.workedSeconds)
                                   .arg(c.restartAfterSeconds);
        recordAndKill(window, c.workedSeconds);
        now = now.addSecs(c.restartAfterSeconds);
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        bool running = false;
        const int booked = bookedSeconds(db(), window, &running);
        EXPECT_FALSE(running) << window.toStdString();
        EXPECT_LE(booked, c.workedSeconds) << window.toStdString();
        EXPECT_GE(booked, c.workedSeconds - kCommitSeconds) << window.toStdString();
        App::instance().quit();
        endRun();
        now = now.addSecs(3600);
    }
}

// The safety copy that the start makes holds what the start wrote: the repaired booking.
TEST_F(CrashRepairTest, TheSafetyCopyAtStartHoldsTheRepairedBooking) {
    recordAndKill("Angebot", 70);
    now = now.addDays(1);
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    const int booked = bookedSeconds(db(), "Angebot");
    ASSERT_GT(booked, 0);
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    fw::Database copy;
    copy.databaseFile = databaseFolder() + "HortalProjects.backup";
    ASSERT_TRUE(copy.connect());
    bool running = false;
    EXPECT_EQ(bookedSeconds(copy, "Angebot", &running), booked);
    EXPECT_FALSE(running);
}

} // namespace
