#include "common/MenuBar.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "projects/frmInfo.h"
#include "projects/mdlMain_navigator.h"
#include "support/FensterMenuBar.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The statistics window beside the main list: a project "Alpha" with a budget of 200 and a
// Fenster menu for the window's check mark.
class StatisticsFromList : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        MenuBar::setProvider([this]() -> MenuBar& { return menuBar; });
        ASSERT_TRUE(CProjects().AddNewProject("Alpha"));
        db().execute("UPDATE T_SysProjects SET dBudget = 200 WHERE sProject = 'Alpha'");
        mdlMain::sgCurrency = "€";
        mdlMain::sgActiveProjectSet.clear();
        mdlMain::bgNoFillLog = false;
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        MenuBar::setProvider({});
        mdlMain::sgActiveProject.clear();
        FreshDatabase::TearDown();
    }
    static void cost(double amount) {
        ASSERT_TRUE(CProjects().AddInProgramLog("Alpha", 0, "Porto", "-", "-", "-", "-", amount,
                                                false, false));
    }

    FensterMenuBar menuBar{QStringList{"mnuInfo"}};
    RegionScope region;
};

// The window reads the rows of the main list and the share of the budget its total uses, and
// follows every refill of the list.
TEST_F(StatisticsFromList, TheWindowShowsTheListsRowsAndBudgetShareAfterEveryRefill) {
    cost(50);
    cost(50);
    mdlMain::sgActiveProject = "Alpha";
    MainView::FillLog(true, QString(), QString(), QString());
    mdlMain::ShowInfo();
    ASSERT_TRUE(frmInfo::exists());
    frmInfo& window = frmInfo::instance();
    EXPECT_EQ(window.lblRecordsInView->text(), "Buchungen im Aktionslog: 2");
    EXPECT_EQ(window.lblRestBudget->text(), "Restbudget im Projekt: €100,00 50 %");
    cost(50);
    MainView::FillLog(true, QString(), QString(), QString());
    EXPECT_EQ(window.lblRecordsInView->text(), "Buchungen im Aktionslog: 3");
    EXPECT_EQ(window.lblRestBudget->text(), "Restbudget im Projekt: €50,00 25 %");
}

// Like the budget, the window needs an active project or set.
TEST_F(StatisticsFromList, WithoutAnActiveProjectTheWindowStaysShut) {
    mdlMain::sgActiveProject.clear();
    mdlMain::ShowInfo();
    EXPECT_FALSE(frmInfo::exists());
    EXPECT_FALSE(menuBar.item("mnuInfo")->isChecked());
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(
        answers->allText().contains("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"));
}

} // namespace
