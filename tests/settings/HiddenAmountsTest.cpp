#include "exchange/ExportFixture.h"

#include "calc/frmBud.h"
#include "calc/mdlMain_budgetwindow.h"
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "db/CPrefs.h"
#include "db/mdlMain_displayoptions.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_editprog.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/frmInfo.h"
#include "settings/frmPassword.h"
#include "support/FensterMenuBar.h"
#include "view/MainView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

// One booking of 75,50, a rate of 50,00 and a budget of 200 in the project "Export", seen through
// every place that hides amounts, each window opened through its own opener.
class HiddenAmounts : public ExportFixture {
protected:
    void SetUp() override {
        PasswordHash::setLimits(1, 8192); // the least work the hash allows: tests stay fast
        ExportFixture::SetUp();
        MenuBar::setProvider([this]() -> MenuBar& { return menuBar; });
        sgCurrency = "€";
        book("Word", "01.03.2025", "09:00:00 Uhr", "10:30:00 Uhr", "01:30:00", 75.5, false);
        db().execute("UPDATE T_SysProjects SET dBudget = 200 WHERE sProject = 'Export'");
        ASSERT_TRUE(CPrefs().AddProgram("Word", 50, false, project, false));
    }
    void TearDown() override {
        closeAllButTheMainWindow();
        MenuBar::setProvider({});
        ExportFixture::TearDown();
    }

    void setSilent(bool on) { setOption("SilentMode", on ? -1 : 0); }
    // The opener, and where it asks, the right password.
    static void open(void (*opener)()) {
        opener();
        if (!frmPassword::exists() || !frmPassword::instance().isVisible())
            return;
        frmPassword::instance().txtPassword->setText("geheim");
        frmPassword::instance().cmdOk->click();
    }
    static void openAll() {
        open(ShowProgs);
        open(ShowBudget);
        open(ShowInfo);
    }
    // Every place filled afresh, as the windows refill themselves.
    static void refillAll() {
        MainView::FillLog(true, QString(), QString(), QString());
        frmInfo::instance().SetInfos();
        SetBudgetWindow();
        frmProgs::instance().FillProgramList();
        SetEditProg("Word", "Export");
    }
    static void closeAllButTheMainWindow() {
        const QWidget* main = &frmMainMenu::instance();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != main && window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString exported() {
        target = out.filePath("view.csv");
        ExportActualView("Excel", false, false);
        return QString::fromUtf8(read(target));
    }

    FensterMenuBar menuBar{QStringList{"mnuInfo", "mnuBudget"}};
};

struct Case {
    bool silent;
    const char* password;
    // Silent mode goes on only after the windows opened: the prompt never asked.
    bool silentLater;
    // What hides its amounts: the main list with its totals and the budget; the statistics; the
    // rates of the prices and rate windows; the exported file.
    bool list, statistics, rates, file;
};

TEST_F(HiddenAmounts, EachPlaceHidesWhatSilentModeAndThePasswordLeaveHidden) {
    const Case cases[] = {
        {false, "", false, false, false, false, false},
        {false, "geheim", false, false, false, false, false},
        {true, "", false, true, true, true, false},
        // Opened through the prompt: statistics and rates unlocked, the rest stays hidden.
        {true, "geheim", false, true, false, false, true},
        // Opened before silent mode: the rates stay hidden, no prompt unlocked them.
        {true, "geheim", true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "silent " << c.silent << " password '" << c.password
                                        << "' silent later " << c.silentLater);
        ASSERT_TRUE(AccessPassword::Store(c.password));
        setSilent(c.silent && !c.silentLater);
        openAll();
        ASSERT_TRUE(frmProgs::exists() && frmBud::exists() && frmInfo::exists());
        if (c.silentLater)
            setSilent(true);
        refillAll();

        frmMainMenu& main = frmMainMenu::instance();
        EXPECT_EQ(main.lstPrograms->Cell(0, 5), c.list ? "x.xx" : "€75,50");
        EXPECT_EQ(main.lblCosts->text(), c.list ? "x.xx" : "€75,50");
        EXPECT_EQ(frmBud::instance().txtBudget->text(), c.list ? "x.xx" : "200,00");
        EXPECT_EQ(frmInfo::instance().lblBudget->text(), c.statistics
                                                             ? "Budget im Projekt: €x.xx x %"
                                                             : "Budget im Projekt: €200,00 100 %");
        EXPECT_EQ(frmProgs::instance().lstPrograms->Cell(0, 1), c.rates ? "€x.xx" : "€50,00");
        EXPECT_EQ(frmEditProg::instance().txtEditPrice->text(), c.rates ? "x.xx" : "50,00");
        EXPECT_EQ(exported().contains("x.xx"), c.file);

        closeAllButTheMainWindow();
    }
}

// The prompt unlocks the rates for as long as the prices window is open: the rate window opened
// after it closed hides the rate again.
TEST_F(HiddenAmounts, TheRatesLockAgainWhenThePricesWindowCloses) {
    ASSERT_TRUE(AccessPassword::Store("geheim"));
    setSilent(true);
    open(ShowProgs);
    ASSERT_TRUE(frmProgs::exists());
    SetEditProg("Word", "Export");
    EXPECT_EQ(frmEditProg::instance().txtEditPrice->text(), "50,00");
    frmEditProg::instance().close();
    frmProgs::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmProgs::exists());
    SetEditProg("Word", "Export");
    EXPECT_EQ(frmEditProg::instance().txtEditPrice->text(), "x.xx");
}

} // namespace
