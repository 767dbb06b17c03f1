/*
 * Checks where mdlMain::ShowMainWindow puts the main window and whether it shows it, against an
 * invented screen instead of the real one. A test writes options through SaveOption, calls
 * ShowMainWindow and compares the geometry of the shared frmMainMenu instance. The argument true
 * asks for the default place, false for the stored one. The screen source reads the fixture's
 * screen member at each call, so a test may replace it any time before that.
 */
#include "app/App.h"
#include "db/mdlMain_options.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "support/FreshDatabase.h"

#include <QApplication>

namespace {

struct Option {
    const char* name;
    const char* value; // a double; "Null" removes the option
};

class MainWindowPlacementTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        // A screen of 1280 x 800 whose top 22 pixels belong to a panel.
        mdlMain::setScreenSource([this](const QWidget&) { return screen; });
    }
    // The screen source goes first because its lambda captures this fixture. Closing a window may
    // merely schedule its deletion, and no event loop runs here, so the deferred deletes are sent
    // by hand, before App and the database are torn down.
    void TearDown() override {
        mdlMain::setScreenSource({});
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        FreshDatabase::TearDown();
    }

    static void store(std::initializer_list<Option> options) {
        for (const Option& o : options) {
            const QString value = QString::fromLatin1(o.value);
            if (value == "Null")
                mdlMain::SaveOption(0, o.name, "Null", "Null", "Null");
            else
                mdlMain::SaveOption(0, o.name, "Null", "Null", value);
        }
    }
    // The flag goes into the fourth argument of SaveOption, while the geometry values in store()
    // go into the fifth.
    static void showOption(const char* value) {
        mdlMain::SaveOption(0, "ShowMainWindow", "Null", value, "Null");
    }
    static frmMainMenu& window() { return frmMainMenu::instance(); }

    // The whole screen, then its available part. They differ in width too (1280 against 1200), so
    // a size taken from the wrong one shows up in the expected values.
    mdlMain::ScreenArea screen{QRect(0, 0, 1280, 800), QRect(0, 22, 1200, 778)};
};

// The default size is 875 x 481. The left edge fits one hundredth of the available width (1200 /
// 100 = 12), the top lies 28 below the available area's (22 + 28 = 50).
TEST_F(MainWindowPlacementTest, ResetPlacesTheDefaultGeometryOnTheAvailableArea) {
    mdlMain::ShowMainWindow(true);
    EXPECT_EQ(window().geometry(), QRect(12, 50, 875, 481));
    EXPECT_TRUE(window().isVisible()); // the new database wants the main window
}

// The same offsets, counted from the second screen's origin: 1920 / 100 gives 19 after rounding,
// and 30 + 28 = 58.
TEST_F(MainWindowPlacementTest, ResetOnASecondScreenStaysOnThatScreen) {
    screen = {QRect(1280, 0, 1920, 1080), QRect(1280, 30, 1920, 1050)};
    mdlMain::ShowMainWindow(true);
    EXPECT_EQ(window().geometry(), QRect(1280 + 19, 58, 875, 481));
}

TEST_F(MainWindowPlacementTest, ResetWithoutTheOptionPlacesButDoesNotShow) {
    showOption("0");
    mdlMain::ShowMainWindow(true);
    EXPECT_EQ(window().geometry(), QRect(12, 50, 875, 481));
    EXPECT_FALSE(window().isVisible());
    window().setGeometry(100, 100, 900, 500);
    mdlMain::ShowMainWindow(false);
    EXPECT_EQ(window().geometry(), QRect(100, 100, 900, 500));
    EXPECT_FALSE(window().isVisible());
}

// Stored geometry (left, top, width, height) and what the call without reset makes of it.
TEST_F(MainWindowPlacementTest, StoredGeometryIsRestoredAtLeastMinimalAndClampedToTheScreen) {
    struct Case {
        const char* what;
        std::initializer_list<Option> stored;
        QRect expected;
    };
    // Each case sets or removes all four options, since options and window carry over from the
    // case before. In "too small" the height alone falls short, yet the width drops from 900 to
    // 875 as well. In "too large" the size becomes the available area less 200 each way: 1200 -
    // 200 = 1000 and 778 - 200 = 578.
    const Case cases[] = {
        {"the sample's geometry",
         {{"frmMainWindowLeft", "8"},
          {"frmMainWindowTop", "45"},
          {"frmMainWindowWidth", "1021"},
          {"frmMainWindowHeight", "481"}},
         QRect(8, 45, 1021, 481)},
        {"nothing stored",
         {{"frmMainWindowLeft", "Null"},
          {"frmMainWindowTop", "Null"},
          {"frmMainWindowWidth", "Null"},
          {"frmMainWindowHeight", "Null"}},
         QRect(0, 0, 875, 481)},
        {"too small",
         {{"frmMainWindowLeft", "30"},
          {"frmMainWindowTop", "40"},
          {"frmMainWindowWidth", "900"},
          {"frmMainWindowHeight", "300"}},
         QRect(30, 40, 875, 481)},
        {"too large",
         {{"frmMainWindowLeft", "5"},
          {"frmMainWindowTop", "25"},
          {"frmMainWindowWidth", "1500"},
          {"frmMainWindowHeight", "900"}},
         QRect(5, 25, 1000, 578)},
        {"off the screen's right and bottom",
         {{"frmMainWindowLeft", "1300"},
          {"frmMainWindowTop", "850"},
          {"frmMainWindowWidth", "875"},
          {"frmMainWindowHeight", "481"}},
         QRect(12, 50, 875, 481)},
    };
    for (const Case& c : cases) {
        store(c.stored);
        mdlMain::ShowMainWindow(false);
        EXPECT_EQ(window().geometry(), c.expected) << c.what;
        EXPECT_TRUE(window().isVisible()) << c.what;
    }
}

TEST_F(MainWindowPlacementTest, NegativeStoredWidthKeepsTheCurrentPlace) {
    window().setGeometry(40, 60, 950, 500);
    store({{"frmMainWindowWidth", "-1"}});
    mdlMain::ShowMainWindow(false);
    EXPECT_EQ(window().geometry(), QRect(40, 60, 950, 500));
}

// The window's current place decides here: at x = -300 it gets the default geometry, although the
// stored 8, 45 would be on the screen.
TEST_F(MainWindowPlacementTest, AWindowAboveOrLeftOfTheScreenIsReset) {
    store({{"frmMainWindowLeft", "8"},
           {"frmMainWindowTop", "45"},
           {"frmMainWindowWidth", "1021"},
           {"frmMainWindowHeight", "481"}});
    window().setGeometry(-300, 60, 950, 500);
    mdlMain::ShowMainWindow(false);
    EXPECT_EQ(window().geometry(), QRect(12, 50, 875, 481));
}

} // namespace
