#include "recording/RecordingFixture.h"

#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/WindowPlace.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/BerlinTime.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ControlWindowTest : public RecordingFixture {
protected:
    // Automatic recording with the pause button, "gedit - Brief" recorded from now on.
    void recordWithPause();
};

frmControlWindow& control() {
    return frmControlWindow::instance();
}

void ControlWindowTest::recordWithPause() {
    setOption("AutomaticTime", -1);
    setOption("StartStopInControlWindow", -1);
    mdlMain::ShowControlWindow(false);
    probe->show("gedit", "Brief");
    control().tiRecordCurrentProcess->start();
    control().tiRecordCurrentProcess_Action();
}

// At the lower right corner, the whole window within the free area.
bool inTheCorner(const QRect& available) {
    const QRect frame = control().frameGeometry();
    return control().geometry().left() == available.width() - 190 &&
           frame.bottom() == available.bottom() && available.contains(frame);
}

TEST_F(ControlWindowTest, ShowsItsLabelsAndItsTimersAsLaidOut) {
    EXPECT_EQ(control().windowTitle(), "KV-Horatally");
    EXPECT_EQ(control().size(), QSize(185, 70));
    EXPECT_TRUE(control().isVisible());
    EXPECT_EQ(control().lblTime->text(), "00:00:00");
    EXPECT_FALSE(control().cmdStartStop->isVisible());
    EXPECT_EQ(control().cmdStartStop->text(), "Start");
    EXPECT_TRUE(control().tiCommit->isActive());
    EXPECT_EQ(control().tiCommit->interval(), 60000);
    for (QTimer* t : {control().tiRecordCurrentProcess, control().tiCheckUserActions,
                      control().tiResetStop, control().tiCheckPlugInSQL})
        EXPECT_FALSE(t->isActive());
}

TEST_F(ControlWindowTest, TheButtonFollowsTheRecordingOptions) {
    struct Case {
        int automatic, inWindow, addAction;
        bool visible;
        QString caption;
    };
    const QList<Case> cases{{-1, -1, -1, true, "Tätigk."},
                            {-1, -1, 0, true, "Pause"},
                            {-1, 0, 0, false, "Pause"}, // hidden, the caption stays
                            {0, 0, 0, true, "Start"}};
    for (const Case& c : cases) {
        setOption("AutomaticTime", c.automatic);
        setOption("StartStopInControlWindow", c.inWindow);
        setOption("StartStopAddAction", c.addAction);
        mdlMain::ShowControlWindow(true);
        EXPECT_EQ(control().cmdStartStop->isVisible(), c.visible) << c.caption.toStdString();
        EXPECT_EQ(control().cmdStartStop->text(), c.caption);
    }
}

TEST_F(ControlWindowTest, PlacesItselfAtItsStoredPlaceOrTheLowerRightCorner) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    mdlMain::SaveOption(0, "frmControlWindowLeft", "Null", "Null", "5000");
    mdlMain::SaveOption(0, "frmControlWindowTop", "Null", "Null", "-20");
    mdlMain::ShowControlWindow(false);
    EXPECT_EQ(control().geometry().topLeft(), QPoint(available.width() - 190, -20));
    EXPECT_FALSE(control().isVisible()); // "ShowControlWindow" is not set

    // The corner keeps the whole window, frame and all, on the screen.
    mdlMain::ShowControlWindow(true);
    EXPECT_TRUE(inTheCorner(available));
    EXPECT_TRUE(control().isVisible());
}

// The place stored is that of the window's inside, which the next start restores.
TEST_F(ControlWindowTest, AMoveBeyondTheLeftMarginIsStored) {
    fw::WindowPlace::placeInside(control(), {4, 30});
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmControlWindowLeft"), 0);
    fw::WindowPlace::placeInside(control(), {5, 30});
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmControlWindowLeft"), 5);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmControlWindowTop"), 30);
}

TEST_F(ControlWindowTest, AContextualClickRightAfterAClickPutsTheWindowBack) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget mainWindow; // a window of the program that comes forward
    mainWindow.show();
    control().move(100, 100);
    control().Event_MouseDown(10, 10, false);
    control().Event_MouseMove(11, 10);
    control().Event_MouseDown(10, 10, true);
    EXPECT_EQ(control().pos(), QPoint(100, 100));
    control().Event_MouseMove(12, 10);
    control().Event_MouseDown(10, 10, false);
    control().Event_MouseDown(10, 10, true);
    EXPECT_TRUE(inTheCorner(available));
    EXPECT_EQ(probe->activated.size(), 4); // every click brings the program forward
}

TEST_F(ControlWindowTest, PauseClosesOnlyTheRunningBookingAndResumeGoesOnWithOne) {
    recordWithPause();
    at(10, 4, 0);
    control().cmdStartStop->click(); // pause
    EXPECT_EQ(control().cmdStartStop->text(), "Start");
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_EQ(control().lblTime->text(), "00:00:00");
    EXPECT_EQ(bookings().value(0).endTime, "10:04:00 Uhr");
    EXPECT_EQ(bookings().value(0).time, "00:04:00");

    // A second pause finds no running booking: the finished one stays as it is.
    CProjects().AddInProgramLog("Webseite", 0, "Kosten", "09.03.2026", "-", "-", "", 12, false,
                                false);
    control().cmdStartStop->setText("Pause");
    at(10, 6, 0);
    control().cmdStartStop->click();
    EXPECT_EQ(bookings().value(0).endTime, "10:04:00 Uhr");
    EXPECT_EQ(bookings().value(1).endTime, "-");

    at(10, 8, 0);
    control().cmdStartStop->click(); // resume
    EXPECT_EQ(control().cmdStartStop->text(), "Pause");
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
    at(10, 8, 1);
    control().tiRecordCurrentProcess_Action(); // the same front: the resumed booking goes on
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].startTime, "10:08:00 Uhr");
    EXPECT_EQ(rows[2].endTime, "");
}

TEST_F(ControlWindowTest, TheManualWatchCountsAndStopsWithoutABooking) {
    mdlMain::bgAutomaticTime = false;
    mdlMain::ShowControlWindow(false);
    control().cmdStartStop->click();
    EXPECT_EQ(control().cmdStartStop->text(), "Stop");
    EXPECT_EQ(mdlMain::sgActiveStartTime, "10:00:00 Uhr");
    EXPECT_EQ(mdlMain::sgStartDate, "09.03.2026");
    at(10, 0, 42);
    control().tiRecordCurrentProcess_Action();
    EXPECT_EQ(control().lblTime->text(), "00:00:42");
    at(10, 0, 43);
    control().cmdStartStop->click();
    EXPECT_EQ(control().cmdStartStop->text(), "Start");
    EXPECT_EQ(mdlMain::sgEndTime, "10:00:43 Uhr");
    EXPECT_EQ(mdlMain::sgTime, "00:00:43");
    EXPECT_EQ(control().lblTime->text(), "00:00:00");
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_TRUE(bookings().isEmpty());
}

TEST_F(ControlWindowTest, TheManualWatchWantsAProject) {
    mdlMain::bgAutomaticTime = false;
    mdlMain::sgActiveProject.clear();
    mdlMain::ShowControlWindow(false);
    control().cmdStartStop->click();
    EXPECT_EQ(control().cmdStartStop->text(), "Start");
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Sie haben kein Projekt ausgewählt! Um Zeiten zu "
                                            "erfassen, müssen Sie ein Projekt auswählen!"));
}

TEST_F(ControlWindowTest, MidnightSplitsARunningWatchAndLeavesAStoppedOneAlone) {
    mdlMain::bgAutomaticTime = false;
    mdlMain::ShowControlWindow(false);
    at(23, 0, 0);
    control().tiRecordCurrentProcess->start();
    setNow(QDateTime(QDate(2026, 3, 10), QTime(0, 0, 1)));
    control().tiRecordCurrentProcess_Action(); // stopped: no start by itself
    EXPECT_EQ(control().cmdStartStop->text(), "Start");

    setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 0, 0)));
    control().cmdStartStop->click();
    setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 2)));
    control().tiRecordCurrentProcess_Action();
    EXPECT_EQ(mdlMain::sgEndTime, "23:59:59 Uhr");
    EXPECT_EQ(mdlMain::sgTime, "00:59:59");
    EXPECT_EQ(control().cmdStartStop->text(), "Stop");
    EXPECT_EQ(mdlMain::sgStartDate, "11.03.2026");
    EXPECT_EQ(mdlMain::sgActiveStartTime, "00:00:02 Uhr");
    EXPECT_EQ(mdlMain::igActiveDay, 11);
}

// The night the clock is set back: the pause closes the booking with the time that passed, and
// the watch counts and stops with it, from 02:59 in summer time to 02:01 in winter time.
TEST_F(ControlWindowTest, ThePauseAndTheWatchCountTheTimeThatPassedWhenTheClockIsSetBack) {
    const BerlinTime berlin;
    setNow(BerlinTime::fromUtc("2027-10-31T00:59:11"));
    mdlMain::igActiveDay = 31;
    recordWithPause();
    setNow(BerlinTime::fromUtc("2027-10-31T01:01:41"));
    control().cmdStartStop->click(); // pause
    EXPECT_EQ(bookings().value(0), (Booking{1, "Webseite", "gedit - Brief", "31.10.2027",
                                            "02:59:11 Uhr", "02:01:41 Uhr", "00:02:30"}));
    EXPECT_EQ(mdlMain::sgTime, "00:02:30");

    mdlMain::bgAutomaticTime = false;
    setOption("AutomaticTime", 0);
    mdlMain::ShowControlWindow(false);
    setNow(BerlinTime::fromUtc("2027-10-31T00:59:13"));
    control().cmdStartStop->click(); // start
    setNow(BerlinTime::fromUtc("2027-10-31T01:00:30"));
    control().tiRecordCurrentProcess_Action();
    EXPECT_EQ(control().lblTime->text(), "00:01:17");
    setNow(BerlinTime::fromUtc("2027-10-31T01:01:45"));
    control().cmdStartStop->click(); // stop
    EXPECT_EQ(mdlMain::sgActiveStartTime, "02:59:13 Uhr");
    EXPECT_EQ(mdlMain::sgEndTime, "02:01:45 Uhr");
    EXPECT_EQ(mdlMain::sgTime, "00:02:32");
}

// Whatever ends the booking first after the computer slept eight hours, before a tick has seen
// the waking (a click on "Pause", the idle stop, whose idle time stood still in the sleep, or the
// quit), it ends at the last tick before the sleep.
TEST_F(ControlWindowTest, WhateverEndsTheBookingFirstAfterASleepEndsItAtTheLastTick) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Pause", [] { QTest::mouseClick(control().cmdStartStop, Qt::LeftButton); }},
        {"Leerlauf",
         [this] {
             mdlMain::igStopAfterMinutes = 5;
             probe->idle = 5 * 60000 + 20000;
             control().tiCheckUserActions_Action();
         }},
        {"Beenden", [] { mdlMain::CloseRunningBookings(); }},
    };
    for (const auto& [name, endFirst] : cases) {
        at(10, 0, 0);
        recordWithPause();
        at(10, 0, 40);
        control().tiRecordCurrentProcess_Action();
        clockJumps(8 * 3600);
        now = now.addSecs(1);
        endFirst();
        EXPECT_EQ(bookings(),
                  (QList<Booking>{{bookings().value(0).key, "Webseite", "gedit - Brief",
                                   "09.03.2026", "10:00:00 Uhr", "10:00:40 Uhr", "00:00:40"}}))
            << name;
        db().execute("DELETE FROM T_SysActionLog");
        mdlMain::sgPreviousProcess.clear();
        mdlMain::bgPaused = false;
        mdlMain::igStopAfterMinutes = 0;
        probe->idle.reset();
    }
}

// The manual watch is split where the computer slept: the part before goes to the activity window
// up to its last tick, and the watch goes on from the waking; a stop before the next tick stops it
// at its last tick.
TEST_F(ControlWindowTest, ASleepSplitsTheManualWatchAtItsLastTick) {
    mdlMain::bgAutomaticTime = false;
    setOption("AutomaticTime", 0);
    mdlMain::ShowControlWindow(false);
    mdlMain::sgEndTime.clear();
    QTest::mouseClick(control().cmdStartStop, Qt::LeftButton); // start
    at(10, 0, 30);
    control().tiRecordCurrentProcess_Action();
    clockJumps(8 * 3600);
    now = now.addSecs(1);
    control().tiRecordCurrentProcess_Action();
    EXPECT_EQ(mdlMain::sgEndTime, "10:00:30 Uhr");
    EXPECT_EQ(mdlMain::sgTime, "00:00:30");
    EXPECT_EQ(control().cmdStartStop->text(), "Stop");
    EXPECT_EQ(mdlMain::sgActiveStartTime, "18:00:31 Uhr");

    at(18, 0, 41);
    control().tiRecordCurrentProcess_Action();
    clockJumps(3600);
    QTest::mouseClick(control().cmdStartStop, Qt::LeftButton); // stop
    EXPECT_EQ(mdlMain::sgEndTime, "18:00:41 Uhr");
    EXPECT_EQ(mdlMain::sgTime, "00:00:10");
}

TEST_F(ControlWindowTest, TheCommitTimerCommitsTheOpenTransaction) {
    probe->show("gedit", "Brief");
    control().tiRecordCurrentProcess_Action();
    control().tiCommit_Action();
    db().rollback();
    EXPECT_EQ(bookings().size(), 1);
}

} // namespace
