/*
 * Checks what the program does when it leaves the front and when it comes back. Event_Deactivate()
 * starts the recording timer, shows the control window and, depending on the options, hides the
 * other windows; Event_Activate() stops the timers and brings the main window back. The tests call
 * both directly and read the outcome from the control window's timers and labels and from the
 * globals in mdlMain. Those globals outlive a test, so SetUp() gives them a known state.
 */
#include "app/App.h"
#include "backup/mdlMain_backup.h"
#include "common/MenuItems.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/FreshDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// The program after its start: main window and navigator open, recording handed to the
// deactivation.
class ActivationTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        // A fixed clock makes the recorded start time exact: 14:30:05 becomes "14:30:05 Uhr".
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(14, 30, 5)); });
        mdlMain::bgFirstStart = false;
        mdlMain::bgAutomaticTime = true;
        // Zero means no idle limit, so the two idle timers stay off unless a test sets one.
        mdlMain::igStopAfterMinutes = 0;
        mdlMain::bgHideProjectWindow = false;
        mdlMain::sgActiveProject = "Webseite";
        mnuControlWindow()->setChecked(true);
        frmMainMenu::instance().show();
        frmProjSwitch::instance().show();
    }
    void TearDown() override {
        // Windows go first, then their queued deletions, then App. The two guards are reset as
        // well, because a test that stopped halfway could leave them set and block every hand-over
        // in the next one.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        mdlMain::bgFirstStart = false;
        mdlMain::bgRecover = false;
        fw::Clock::setSource({});
        FreshDatabase::TearDown();
    }

    static frmControlWindow& control() { return frmControlWindow::instance(); }
};

TEST_F(ActivationTest, LeavingTheFrontStartsRecordingAndComingBackStopsIt) {
    App& app = App::instance();
    app.Event_Deactivate();
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
    // The recording timer ticks once a second.
    EXPECT_EQ(control().tiRecordCurrentProcess->interval(), 1000);
    EXPECT_FALSE(control().tiResetStop->isActive());
    EXPECT_FALSE(control().tiCheckUserActions->isActive());
    EXPECT_TRUE(control().isVisible());
    EXPECT_EQ(control().lblProjectName->text(), "Webseite");
    EXPECT_EQ(mdlMain::sgActiveStartTime, "14:30:05 Uhr");
    EXPECT_TRUE(frmMainMenu::instance().isVisible());

    app.Event_Activate();
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_TRUE(frmMainMenu::instance().isVisible());
}

TEST_F(ActivationTest, AnIdleLimitStartsTheIdleTimers) {
    mdlMain::igStopAfterMinutes = 15;
    App::instance().Event_Deactivate();
    EXPECT_TRUE(control().tiResetStop->isActive());
    EXPECT_TRUE(control().tiCheckUserActions->isActive());
    // The limit in minutes becomes the interval in milliseconds: 15 × 60,000 = 900,000.
    EXPECT_EQ(control().tiCheckUserActions->interval(), 900000);
    App::instance().Event_Activate();
    EXPECT_FALSE(control().tiResetStop->isActive());
    EXPECT_FALSE(control().tiCheckUserActions->isActive());
}

TEST_F(ActivationTest, NothingHappensDuringTheStartOrARecover) {
    // With hiding switched on, a deactivation that got past the guard would also show in the main
    // window, not just in the timer.
    mdlMain::bgHideProjectWindow = true;
    // Each guard is tried alone, so each has to block the deactivation without the other.
    for (bool* guard : {&mdlMain::bgFirstStart, &mdlMain::bgRecover}) {
        *guard = true;
        App::instance().Event_Deactivate();
        EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
        EXPECT_TRUE(frmMainMenu::instance().isVisible());
        *guard = false;
    }
    // During the start, coming back hands nothing over either.
    control().tiRecordCurrentProcess->start();
    mdlMain::bgFirstStart = true;
    App::instance().Event_Activate();
    // The timer was started by hand above; that it still runs shows that the activation did
    // nothing.
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
}

TEST_F(ActivationTest, ControlWindowStaysHiddenWithoutItsCheckMark) {
    mnuControlWindow()->setChecked(false);
    App::instance().Event_Deactivate();
    EXPECT_FALSE(control().isVisible());
    // The check mark decides only whether the window is seen; its timer records all the same.
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
}

TEST_F(ActivationTest, HidingTheWindowsLeavesTheNavigatorUnlessAskedToo) {
    mdlMain::bgHideProjectWindow = true;
    App::instance().Event_Deactivate();
    // The main window counts as not shown while it is minimized.
    EXPECT_FALSE(mdlMain::MainWindowShown());
    EXPECT_TRUE(frmMainMenu::instance().isMinimized()); // its taskbar entry stays
    EXPECT_TRUE(frmProjSwitch::instance().isVisible());
    App::instance().Event_Activate();
    EXPECT_TRUE(mdlMain::MainWindowShown());

    // The navigator has an option of its own, stored in the database. It takes effect at the next
    // deactivation, with no restart.
    mdlMain::SaveOption(0, "HideProjectnavigator", "Null", "-1", "Null");
    App::instance().Event_Deactivate();
    EXPECT_FALSE(frmProjSwitch::instance().isVisible());
}

TEST_F(ActivationTest, ManualRecordingClearsTheFrontProgramAndKeepsTheStartTime) {
    mdlMain::bgAutomaticTime = false;
    mdlMain::sgActualFrontProcessName = "Mail";
    // With automatic time the deactivation would overwrite this value with the clock's 14:30:05;
    // with manual time it must stay.
    mdlMain::sgActiveStartTime = "08:00:00 Uhr";
    mdlMain::sgActiveProject.clear(); // a project set is active
    App::instance().Event_Deactivate();
    EXPECT_EQ(mdlMain::sgActualFrontProcessName, "");
    EXPECT_EQ(mdlMain::sgActiveStartTime, "08:00:00 Uhr");
    EXPECT_EQ(control().lblProjectName->text(), "");
    EXPECT_TRUE(control().tiRecordCurrentProcess->isActive());
}

} // namespace
