#include "app/ActivationWatch.h"
#include "app/QuitSignals.h"

#include <QCoreApplication>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class ActivationWatchTest : public ::testing::Test {
protected:
    ActivationWatchTest() { tool.setFlags(Qt::Tool); }

    QString events;
    bool ownInFront = true;
    ActivationWatch watch{[this] { events += "A"; }, [this] { events += "D"; },
                          [this] { return main.isVisible(); }, [this] { return ownInFront; }, 0};
    QWindow main;
    QWindow tool;
};

TEST_F(ActivationWatchTest, LeavingAndComingBackToTheMainWindow) {
    watch.activeWindowChanged(&main);
    watch.applicationActiveChanged(false);
    watch.activeWindowChanged(nullptr);
    EXPECT_EQ(events, "D");
    watch.applicationActiveChanged(true);
    watch.activeWindowChanged(&main);
    EXPECT_EQ(events, "DA");
    EXPECT_TRUE(watch.inFront());
}

TEST_F(ActivationWatchTest, AClickIntoAToolWindowFromOutsideIsNoActivation) {
    main.show();
    watch.applicationActiveChanged(false);
    watch.applicationActiveChanged(true);
    watch.activeWindowChanged(&tool);
    EXPECT_EQ(events, "D");
    EXPECT_FALSE(watch.inFront());
    // Back to another program: still out of front, nothing more to hand over.
    watch.applicationActiveChanged(false);
    EXPECT_EQ(events, "D");
    watch.applicationActiveChanged(true);
    watch.activeWindowChanged(&main);
    EXPECT_EQ(events, "DA");
}

// Leaving the front may hide the main window; a tool window is then the only way back.
TEST_F(ActivationWatchTest, WithTheMainWindowHiddenAToolWindowBringsTheProgramBack) {
    main.show();
    watch.activeWindowChanged(&main);
    watch.applicationActiveChanged(false);
    watch.activeWindowChanged(nullptr);
    main.hide();
    watch.applicationActiveChanged(true);
    watch.activeWindowChanged(&tool);
    EXPECT_EQ(events, "DA");
    EXPECT_TRUE(watch.inFront());
}

TEST_F(ActivationWatchTest, MovingBetweenOwnWindowsChangesNothing) {
    watch.activeWindowChanged(&main);
    watch.activeWindowChanged(&tool);
    watch.activeWindowChanged(&main);
    EXPECT_EQ(events, "");
}

// The active window closes and the window manager gives the front straight to another program,
// which Qt does not report: the probe decides. Our own window in front changes nothing.
TEST_F(ActivationWatchTest, AClosedActiveWindowAsksTheProbeWhereTheFrontWent) {
    main.show();
    QWindow dialog;
    dialog.show();
    watch.activeWindowChanged(&dialog);
    dialog.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, "");
    // The window manager hands the front on a moment later.
    ownInFront = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(events, "D");
    EXPECT_FALSE(watch.inFront());
}

// Qt may name a window of its own choice as the next active one; the probe still decides.
TEST_F(ActivationWatchTest, AClosedActiveWindowLeavesTheDecisionToTheProbe) {
    main.show();
    QWindow dialog;
    for (const bool own : {true, false}) {
        dialog.show();
        watch.activeWindowChanged(&dialog);
        ownInFront = own;
        dialog.hide();
        watch.activeWindowChanged(&main);
        QCoreApplication::processEvents();
        EXPECT_EQ(events, own ? "" : "D");
    }
}

// While the program starts, its main window not yet shown, a closed window asks nothing.
TEST_F(ActivationWatchTest, BeforeTheMainWindowShowsAClosedWindowAsksNothing) {
    QWindow splash;
    splash.show();
    watch.activeWindowChanged(&splash);
    ownInFront = false;
    splash.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, "");
}

TEST(QuitSignalsTest, SigtermQuitsThroughTheEventLoop) {
    int quits = 0;
    QuitSignals onSignals([&] { ++quits; });
    std::raise(SIGTERM);
    for (int i = 0; i < 100 && quits == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(quits, 1);
}

} // namespace
