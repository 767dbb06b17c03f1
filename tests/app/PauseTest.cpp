#include "app/RecordingRun.h"
#include "app/mnuMenuX.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "settings/frmOptionsDialog.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// The real program with the control window's button as "Pause", recording every program in its
// two projects.
class PauseTest : public RecordingRun {
protected:
    void SetUp() override {
        RecordingRun::SetUp();
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        CProjects projects;
        projects.SetLogAll(mdlMain::sgActiveProject, true);
        ASSERT_TRUE(projects.AddNewProject("Privat"));
        projects.SetLogAll("Privat", true);
        mdlMain::SaveOption(0, "StartStopInControlWindow", "Null", "-1", "Null");
        mdlMain::SaveOption(0, "StartStopAddAction", "Null", "0", "Null");
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        App::instance().quit();
        endRun();
        now = QDateTime(now.date(), QTime(17, 10, 3));
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Pause");
    }

    // What the control window says in a pause: nothing runs.
    void expectPaused(const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
        EXPECT_EQ(control().lblTime->text().toStdString(), "00:00:00");
        EXPECT_EQ(control().lblProgramName->text().toStdString(), "");
        EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    }

    // "Pause" pressed after five seconds in the letter, the program brought to the front for it.
    void pauseAfterTheLetter() {
        away("Brief");
        pass(5);
        comeForward();
        QTest::mouseClick(control().cmdStartStop, Qt::LeftButton);
    }

    // The user closes the main window and opens it again from the menu.
    static void reopenTheMainWindow() {
        frmMainMenu::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::instance().menuBar().item("mnuMainWindow")->trigger();
    }

    // "start–end | time" of each of the window's bookings, as the next start finds them.
    std::string storedAfterTheQuit(const QString& window) {
        App::instance().quit();
        endRun();
        start();
        fw::RecordSet rows = db().select("SELECT sStartTime, sEndTime, sTime FROM T_SysActionLog "
                                         "WHERE sProgram = ? ORDER BY TKey",
                                         {CProjects().CastToDB("editor - " + window)});
        QStringList bookings;
        for (; !rows.eof(); rows.moveNext())
            bookings << rows.text("sStartTime").left(8) + "–" + rows.text("sEndTime").left(8) +
                            " | " + rows.text("sTime");
        return bookings.join("; ").toStdString();
    }
};

// Whether a click into the control window brings the program to the front: it does while the
// main window is out of sight.
class PauseWhileAway : public PauseTest, public ::testing::WithParamInterface<bool> {
protected:
    void clickTheButton() {
        if (GetParam())
            comeForward();
        QTest::mouseClick(control().cmdStartStop, Qt::LeftButton);
    }
    // Back to the letter, where the click brought the program to the front.
    void backToTheLetter() {
        if (GetParam())
            away("Brief");
    }
};

// The user pauses for an errand in the letter: whatever comes to the front meanwhile, whatever
// project is chosen in the navigator, nothing is booked until "Start", and the control window
// says so throughout.
TEST_P(PauseWhileAway, NothingIsBookedFromPauseToStart) {
    away("Brief");
    pass(35);
    clickTheButton(); // "Pause"
    expectPaused("pressed");

    backToTheLetter();
    pass(66);
    expectPaused("the letter in front");

    ProjectList& projects = *frmProjSwitch::instance().lstProjects;
    QTreeWidgetItem* privat = projects.findItems("Privat", Qt::MatchExactly).value(0);
    ASSERT_TRUE(privat);
    QTest::mouseClick(projects.viewport(), Qt::LeftButton, {},
                      projects.visualItemRect(privat).center());
    ASSERT_EQ(mdlMain::sgActiveProject.toStdString(), "Privat");
    pass(10);
    expectPaused("another project chosen in the navigator");

    comeForward();
    away("Brief");
    pass(30);
    expectPaused("the program in front and away again");

    clickTheButton(); // "Start"
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Pause");
    backToTheLetter();
    pass(20);
    EXPECT_EQ(control().lblProgramName->text().toStdString(), "editor - Brief");
    EXPECT_EQ(control().lblTime->text().toStdString(), "00:00:19");

    EXPECT_EQ(storedAfterTheQuit("Brief"),
              "17:10:03–17:10:38 | 00:00:35; 17:12:24–17:12:44 | 00:00:20");
}

INSTANTIATE_TEST_SUITE_P(Click, PauseWhileAway, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BringsTheProgramForward")
                                               : std::string("LeavesItAway");
                         });

// Wherever the control window's button is set up anew during a pause, it offers "Start".
TEST_F(PauseTest, TheButtonOffersStartWhereverItIsSetUpDuringAPause) {
    pauseAfterTheLetter();
    App::instance().menuBar().item("mnuWindowsToOriginialSize")->trigger();
    expectPaused("Fenster auf Originalgröße");

    reopenTheMainWindow();
    ASSERT_TRUE(frmMainMenu::exists());
    expectPaused("the main window opened again");
}

// The settings take the pause button away during a pause, for the button that records an activity
// or for none: the pause ends with it, and the program in front next is booked.
class PauseButtonTakenAway : public PauseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseButtonTakenAway, TheNextProgramInFrontIsBooked) {
    pauseAfterTheLetter();
    expectPaused("pressed");

    frmOptionsDialog& settings = recordingSettings();
    clickBox(GetParam() ? static_cast<QAbstractButton&>(*settings.optAction)
                        : static_cast<QAbstractButton&>(*settings.chkStartStop));
    clickOk(settings);
    EXPECT_EQ(control().cmdStartStop->isVisibleTo(&control()), GetParam());
    if (GetParam()) {
        EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Tätigk.");
    }

    away("Brief");
    pass(20);
    EXPECT_EQ(control().lblProgramName->text().toStdString(), "editor - Brief");
    EXPECT_EQ(storedAfterTheQuit("Brief"),
              "17:10:03–17:10:08 | 00:00:05; 17:10:08–17:10:28 | 00:00:20");
}

INSTANTIATE_TEST_SUITE_P(Settings, PauseButtonTakenAway, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ForTheActivityButton")
                                               : std::string("ForNone");
                         });

// Recording by hand with the pause options left from before: wherever the button is set up anew
// it is the manual watch's "Start", ready for a click.
TEST_F(PauseTest, TheWatchKeepsItsStartWithThePauseOptionsLeftFromBefore) {
    mdlMain::SaveOption(0, "AutomaticTime", "Null", "0", "Null");
    db().commit();
    App::instance().quit();
    endRun();
    start();
    const auto expectStart = [](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
        EXPECT_TRUE(control().cmdStartStop->isEnabled());
    };
    expectStart("started");
    reopenTheMainWindow();
    ASSERT_TRUE(frmMainMenu::exists());
    expectStart("the main window opened again");
    QTest::mouseClick(control().cmdStartStop, Qt::LeftButton);
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
}

} // namespace
