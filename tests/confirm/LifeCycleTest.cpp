#include "confirm/OperationsSupport.h"

#include "common/Pictures.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "fw/Canvas.h"
#include "mainwindow/mdlMain_windows.h"

#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

class MainWindowLifeCycle : public MainWindowOperations {
public:
    void SetUp() override {
        MainWindowOperations::SetUp();
        setScreenSource([](const QWidget&) {
            return ScreenArea{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
        });
        SaveOption(0, "ShowMainWindow", "Null", "-1", "Null");
    }
    void TearDown() override {
        setScreenSource({});
        MainWindowOperations::TearDown();
    }
    // Quits the window as the program's end does and starts it again from the stored options.
    frmMainMenu& restart() {
        frmMainMenu::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmMainMenu::exists());
        ShowMainWindow(false);
        return frmMainMenu::instance();
    }
};

} // namespace

// Size, place, column widths, switches, grouping and filter of one run come back in the next.
TEST_F(MainWindowLifeCycle, TheWindowOpensAsItWasLeft) {
    frmMainMenu& first = window();
    first.setGeometry(40, 60, 1000, 600);
    first.lstPrograms->setColumnWidth(0, 250);
    first.lstPrograms_MouseMove();
    first.chkViewCosts->click();
    first.chkAggregate->click();
    first.cmbAggregate->setCurrentIndex(3);
    SaveOption(0, "FilterValue", "Demo", "Null", "Null");
    // A move alone is stored by the closing.
    first.move(50, 70);
    const QRect left = first.geometry();
    EXPECT_EQ(left.size(), QSize(1000, 600));

    frmMainMenu& second = restart();
    EXPECT_EQ(second.geometry(), left);
    EXPECT_EQ(second.lstPrograms->columnWidth(0), 250);
    EXPECT_TRUE(second.chkViewCosts->isChecked());
    EXPECT_TRUE(second.chkAggregate->isChecked());
    EXPECT_EQ(second.cmbAggregate->currentIndex(), 3);
    EXPECT_EQ(sgFilterValue, "Demo");
    EXPECT_EQ(second.canFilter->Backdrop(), Pictures::FilterAn());
}

TEST_F(MainWindowLifeCycle, ClosingWithTheDatabaseGoneStoresNothing) {
    window().setGeometry(40, 60, 1000, 600);
    window().SavePlace(); // the end of the drag
    auto database = std::move(gActiveProjectsDB);
    window().setGeometry(80, 90, 1100, 700);
    window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gActiveProjectsDB = std::move(database);
    EXPECT_EQ(LoadOptionDouble(0, "frmMainWindowWidth"), 1000);
    EXPECT_EQ(LoadOptionDouble(0, "frmMainWindowLeft"), 40);
}

// Each activation rebuilds the context menu (not during the start) and sets the list's text
// size; 0 stands for 10.
TEST_F(MainWindowLifeCycle, ActivationRebuildsTheMenuAndSetsTheTextSize) {
    struct Case {
        const char* size;
        int pixels;
    };
    for (const Case& c : {Case{"0", 10}, Case{"14", 14}}) {
        SaveOption(0, "TextSizeActionLog", "Null", c.size, "Null");
        window().Event_Activate();
        EXPECT_EQ(window().lstPrograms->font().pixelSize(), c.pixels);
        EXPECT_EQ(window().iListIndex, -1);
    }
    window().conActionMarker->clear();
    bgFirstStart = true;
    window().Event_Activate();
    bgFirstStart = false;
    EXPECT_TRUE(window().conActionMarker->isEmpty());
    window().Event_Activate();
    EXPECT_FALSE(window().conActionMarker->isEmpty());
}

// A press on the background and a contextual press right after it reset size and place; a
// movement between them disarms the gesture.
TEST_F(MainWindowLifeCycle, TwoPressesOnTheBackgroundResetSizeAndPlace) {
    frmMainMenu& w = window();
    const QRect moved(300, 200, 1000, 600);
    w.setGeometry(moved);
    w.Event_MouseDown(false);
    w.Event_MouseMove();
    w.Event_MouseDown(true);
    EXPECT_EQ(w.geometry(), moved);
    w.Event_MouseDown(true);
    EXPECT_EQ(w.geometry(), QRect(19, 28, 875, 481));
}
