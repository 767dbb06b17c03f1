/*
 * Drives ActivationWatch by hand with the two kinds of news it gets, that the application became
 * active or inactive and that another window became active, and records its callbacks in `events`
 * as "A" and "D". No real focus change is needed, so the order of the news is exact. The last test
 * checks that QuitSignals passes a SIGTERM on to its callback through the event loop.
 */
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
    // The watch is built before the two windows, so its visibility callback may be used only once
    // the fixture is complete.
    ActivationWatch watch{[this] { events += "A"; }, [this] { events += "D"; },
                          [this] { return main.isVisible(); }};
    QWindow main;
    QWindow tool;
};

TEST_F(ActivationWatchTest, LeavingAndComingBackToTheMainWindow) {
    watch.activeWindowChanged(&main);
    // Leaving sends two pieces of news, but only one "D" may come of them.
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
    // The watch starts out in front: the first loss of activity gives a "D" although no window was
    // reported before.
    watch.applicationActiveChanged(false);
    watch.applicationActiveChanged(true);
    // The application is active again, yet with the main window visible a tool window doesn't
    // count as coming back.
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

TEST(QuitSignalsTest, SigtermQuitsThroughTheEventLoop) {
    int quits = 0;
    QuitSignals onSignals([&] { ++quits; });
    // Without an installed handler this signal would end the test process.
    std::raise(SIGTERM);
    // The callback comes from the event loop, not from raise(). The limit of 100 turns keeps a
    // lost signal from looping forever.
    for (int i = 0; i < 100 && quits == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(quits, 1);
}

} // namespace
