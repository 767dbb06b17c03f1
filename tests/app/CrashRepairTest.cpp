#include "app/RecordingRun.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "common/CTime.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/ScriptedFrontProbe.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "support/BerlinTime.h"
#include "support/LocalZone.h"

#include <QDir>
#include <functional>
#include <memory>
#include <tuple>

namespace {

constexpr int kCommitSeconds = 60;

// The real program started in-process on a clock of the test's, recording one front window
// while the test lets the seconds pass, and killed: what it had not committed is gone.
class CrashRepairTest : public RecordingRun {
protected:
    // Starts the program, lets it record the window for the given seconds after it has been in
    // front for a few seconds, and kills it. The commit timer runs from the start, as the control
    // window's does.
    void recordAndKill(const QString& window, int seconds, int frontAfterSeconds = 5) {
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        CProjects().SetLogAll(mdlMain::sgActiveProject, true);
        const QDateTime started = now;
        now = now.addSecs(frontAfterSeconds);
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

    // "start|end|length|amount" of each of the window's bookings as stored, "; " between them.
    static QString storedBooking(fw::Database& db, const QString& window) {
        fw::RecordSet row =
            db.select("SELECT sStartTime, sEndTime, sTime, dAmount FROM T_SysActionLog WHERE "
                      "sProgram = ? ORDER BY TKey",
                      {CProjects().CastToDB("editor - " + window)});
        QStringList bookings;
        for (; !row.eof(); row.moveNext())
            bookings << QStringList{row.text("sStartTime"), row.text("sEndTime"), row.text("sTime"),
                                    QString::number(row.number("dAmount"))}
                            .join('|');
        return bookings.isEmpty() ? "keine Buchung" : bookings.join("; ");
    }

    // The program records the window at 60 €/h from 10:15:05 to 10:15:45, committing at 10:15:25,
    // and then the computer sleeps eight hours.
    void recordAndSleep(const QString& window) {
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        CProjects().SetLogAll(mdlMain::sgActiveProject, true);
        mdlMain::SaveOption(CProjects().GetProjectKey(mdlMain::sgActiveProject), "ProjectPrice",
                            "Null", "Null", "60");
        now = QDateTime(now.date(), QTime(10, 15, 5));
        probe->show("editor", window);
        App::instance().Event_Deactivate();
        frmControlWindow& control = frmControlWindow::instance();
        for (int second = 0; second <= 40; ++second, now = now.addSecs(1)) {
            control.tiRecordCurrentProcess_Action();
            if (second == 20)
                control.tiCommit_Action();
        }
        now = now.addSecs(8 * 3600 - 1);
        sleptMs += 8 * 3600 * 1000;
    }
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

// Whatever the program does first on waking, a commit and then a crash, the recording tick or the
// quit, none of the night is booked: the booking ends at the last second recording saw before the
// sleep, and what is in front after the waking is booked from then on.
TEST_F(CrashRepairTest, TheHoursTheComputerSleptAreNeverBooked) {
    const QString before = "10:15:05 Uhr|10:15:45 Uhr|00:00:40|0.67";
    const std::tuple<const char*, std::function<void()>, QString> cases[] = {
        {"Commit, dann Absturz",
         [this] {
             frmControlWindow::instance().tiCommit_Action();
             kill();
         },
         before},
        {"Aufzeichnung",
         [this] {
             frmControlWindow& control = frmControlWindow::instance();
             control.tiRecordCurrentProcess_Action();
             now = now.addSecs(30);
             control.tiRecordCurrentProcess_Action();
             App::instance().quit();
             endRun();
         },
         before + "; 18:15:45 Uhr|18:16:15 Uhr|00:00:30|0.5"},
        {"Beenden",
         [this] {
             App::instance().quit();
             endRun();
         },
         before},
    };
    for (const auto& [first, wake, booked] : cases) {
        const QString window = QStringLiteral("Brief, nach dem Schlaf zuerst: ") + first;
        recordAndSleep(window);
        wake();
        now = now.addSecs(60);
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        EXPECT_EQ(storedBooking(db(), window).toStdString(), booked.toStdString()) << first;
        App::instance().quit();
        endRun();
        now = now.addDays(1);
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

// Recorded in Berlin at 60 €/h and killed, then started in another time zone: the booking ends
// at the last commit with the time that passed, its end in the clock its start was written in.
TEST_F(CrashRepairTest, AStartInAnotherTimeZoneEndsTheBookingInTheClockOfItsStart) {
    struct Case {
        const char* zone;
        QTime programStart;
        int frontAfterSeconds, recordedSeconds;
        QString booking;
    };
    // The commits come a minute apart from the program's start: 05:44:10 and 05:54:56.
    const Case cases[] = {
        {"America/New_York", QTime(5, 41, 10), 72, 130, "05:42:22 Uhr|05:44:10 Uhr|00:01:48|1.8"},
        {"Asia/Tokyo", QTime(5, 53, 56), 16, 70, "05:54:12 Uhr|05:54:56 Uhr|00:00:44|0.73"},
    };
    for (const Case& c : cases) {
        const QString window = QStringLiteral("Angebot, Neustart in ") + c.zone;
        {
            const BerlinTime berlin;
            now = QDateTime(QDate(2026, 12, 16), c.programStart);
            start();
            ASSERT_TRUE(mdlMain::gActiveProjectsDB);
            mdlMain::SaveOption(CProjects().GetProjectKey(mdlMain::sgActiveProject), "ProjectPrice",
                                "Null", "Null", "60");
            App::instance().quit();
            endRun();
            recordAndKill(window, c.recordedSeconds, c.frontAfterSeconds);
        }
        const LocalZone zone(c.zone);
        now = QDateTime::fromString("2026-12-16T06:30:00Z", Qt::ISODate).toLocalTime();
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        EXPECT_EQ(storedBooking(db(), window), c.booking) << c.zone;
        App::instance().quit();
        endRun();
    }
}

} // namespace
