/*
 * Checks what happens to a running booking when control passes between background recording and
 * the program. AppActivate(true) stands for the program having become active and tidies up the
 * bookings, AppActivate(false) only brings it forward. The idle stop is the third way to end a
 * booking. Clock, front window, pointer and idle time are scripted, and timer actions are called
 * directly, so no test waits for real time.
 */
#include "recording/RecordingFixture.h"

#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using HandOverTest = RecordingFixture;

frmControlWindow& control() {
    return frmControlWindow::instance();
}

// Recording runs in the background: a booking of gedit since 10:00.
void recordGedit(fw::ScriptedFrontProbe& probe) {
    // The timer is started only so that its state can be checked later. The booking comes from the
    // direct call of its action.
    probe.show("gedit", "Brief");
    control().tiRecordCurrentProcess->start();
    control().tiRecordCurrentProcess_Action();
}

TEST_F(HandOverTest, ComingBackClosesRepairsCommitsAndStopsTheTimers) {
    // A booking that a crash left running; the next booking is recording's own.
    db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, sStartTime, "
                 "sEndTime, sTime, bAction) VALUES (5, 1, 'alt', '09.03.2026', '08:00:00 Uhr', "
                 "'', '00:00:00', 0)");
    recordGedit(*probe);
    // Both are started by hand, as otherwise finding them stopped would prove nothing.
    control().tiResetStop->start();
    control().tiCheckUserActions->start();
    at(10, 3, 0);
    probe->show("kv-horatally", "KV-Horatally", true);
    mdlKernelExtensionsDesktop::AppActivate(true);
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_FALSE(control().tiResetStop->isActive());
    EXPECT_FALSE(control().tiCheckUserActions->isActive());
    EXPECT_EQ(control().lblProgramName->text(), "");
    EXPECT_EQ(control().lblTime->text(), "00:00:00");
    // The program's own name becomes the previous process, so gedit counts as a change when it
    // comes to the front again.
    EXPECT_EQ(mdlMain::sgPreviousProcess, "Hortal");
    // Committed: a rollback keeps the closed and the repaired booking.
    db().rollback();
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].endTime, "10:00:00 Uhr"); // up to the next booking's start
    EXPECT_EQ(rows[1].endTime, "10:03:00 Uhr");
}

TEST_F(HandOverTest, BringingTheProgramForwardTouchesNoBookingAlsoInPauseMode) {
    setOption("StartStopInControlWindow", -1);
    // Together with the option above this makes pause mode. With -1 here the button would add an
    // activity instead.
    setOption("StartStopAddAction", 0);
    recordGedit(*probe);
    at(10, 3, 0);
    mdlKernelExtensionsDesktop::AppActivate(false);
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].endTime, "");
    EXPECT_FALSE(probe->activated.isEmpty());

    // The activation that follows closes it, and in pause mode removes what still runs.
    db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, sStartTime, "
                 "sEndTime, sTime, bAction) VALUES (9, 1, 'offen', '09.03.2026', '10:01:00 Uhr', "
                 "'', '00:00:00', 0)");
    // The order shows in the result: the gedit booking is closed at 10:03 first and survives, then
    // the one still open is deleted. The other way round both would be gone.
    probe->show("kv-horatally", "KV-Horatally", true);
    mdlKernelExtensionsDesktop::AppActivate(true);
    const QList<Booking> after = bookings();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].endTime, "10:03:00 Uhr");
}

TEST_F(HandOverTest, PauseModeWithoutAProjectClosesAndDeletesNothing) {
    setOption("StartStopInControlWindow", -1);
    setOption("StartStopAddAction", 0);
    recordGedit(*probe);
    mdlMain::sgActiveProject.clear(); // a project set became active
    // The repair would give the open booking an end and hide whether the hand-over itself touched
    // it. The flag is global and is therefore reset below.
    mdlMain::bgFirstStart = true;     // and no repair follows
    mdlKernelExtensionsDesktop::AppActivate(true);
    mdlMain::bgFirstStart = false;
    ASSERT_EQ(bookings().size(), 1);
    EXPECT_EQ(bookings()[0].endTime, "");
}

// While bgAddProg is set, AppActivate leaves everything alone: the timer runs on, the booking
// stays open and no window is brought forward.
TEST_F(HandOverTest, TheAddProgramWindowStopsTheHandOver) {
    recordGedit(*probe);
    mdlMain::bgAddProg = true;
    mdlKernelExtensionsDesktop::AppActivate(true);
    mdlMain::bgAddProg = false;
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
    EXPECT_TRUE(probe->activated.isEmpty());
    EXPECT_EQ(bookings()[0].endTime, "");
}

// In automatic mode the same call stops this timer and sets the label to 00:00:00. The manual
// watch must survive it.
TEST_F(HandOverTest, ManualModeKeepsTheWatchCounting) {
    mdlMain::bgAutomaticTime = false;
    control().tiRecordCurrentProcess->start();
    control().lblTime->setText("00:12:00");
    mdlKernelExtensionsDesktop::AppActivate(true);
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
    EXPECT_EQ(control().lblTime->text(), "00:12:00");
}

TEST_F(HandOverTest, IdleStopEndsTheBookingAtTheLastInput) {
    mdlMain::igStopAfterMinutes = 5;
    recordGedit(*probe);
    at(10, 7, 0);
    // In milliseconds. The end is the current time less the real idle time, 10:07:00 - 5:30, not
    // less the limit of 5 minutes, which would give 10:02:00.
    probe->idle = 5 * 60000 + 30000; // last input at 10:01:30
    control().tiCheckUserActions_Action();
    EXPECT_EQ(bookings()[0].endTime, "10:01:30 Uhr");
    EXPECT_EQ(bookings()[0].time, "00:01:30");
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_FALSE(probe->activated.isEmpty());
}

TEST_F(HandOverTest, IdleStopWithoutTheDesktopsIdleTimeWatchesTheMouse) {
    mdlMain::igStopAfterMinutes = 5;
    recordGedit(*probe);
    // The probe reports no idle time here, so the stored pointer position decides. At 10:05 it
    // differs (40 against 41) and recording goes on. At 10:10 it is unchanged, and the booking
    // ends one limit earlier, at 10:05.
    mdlMain::dgLastMouseX = 40;
    mdlMain::dgLastMouseY = 50;
    probe->pointer = QPoint(41, 50);
    at(10, 5, 0);
    control().tiCheckUserActions_Action(); // the mouse moved: go on
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
    at(10, 10, 0);
    control().tiCheckUserActions_Action(); // it stood still for the whole limit
    EXPECT_EQ(bookings()[0].endTime, "10:05:00 Uhr");
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
}

TEST_F(HandOverTest, AnyInputStartsTheIdleCountAgain) {
    mdlMain::igStopAfterMinutes = 5;
    probe->idle = 60000;
    control().tiResetStop_Action(); // neither moved nor typed
    EXPECT_FALSE(control().tiCheckUserActions->isActive());
    probe->pointer = QPoint(3, 4);
    control().tiResetStop_Action();
    EXPECT_TRUE(control().tiCheckUserActions->isActive());
    // The limit of 5 minutes in milliseconds, 5 * 60000.
    EXPECT_EQ(control().tiCheckUserActions->interval(), 300000);
    control().tiCheckUserActions->stop();
    // The pointer hasn't moved since the last call, so only the short idle time can start the
    // count again.
    probe->idle = 200; // a key was pressed
    control().tiResetStop_Action();
    EXPECT_TRUE(control().tiCheckUserActions->isActive());
    EXPECT_EQ(mdlMain::dgLastMouseX, 3);
}

} // namespace
