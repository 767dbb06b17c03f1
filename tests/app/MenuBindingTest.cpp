/*
 * Checks that App's command bindings and the menu bar it owns fit together. A command is bound by
 * its item's object name, so the names in the bar and the registered names have to agree. The
 * tests compare the registered list with a fixed one, walk the bar looking for items without a
 * binding, and check that the free accessor functions return the bar's own objects. The last two
 * separate the two ways items get enabled: the fixed update in App and the automatic enabling of
 * the bar.
 */
#include "app/App.h"
#include "app/mnuMenuX.h"
#include "common/MenuItems.h"
#include "support/TempHome.h"

#include <QAction>
#include <QMenu>

namespace {

class MenuBindingTest : public TempHome {
protected:
    // App is released before the temporary home is torn down, and a test's changes to the menu bar
    // do not reach the next test.
    void TearDown() override {
        App::release();
        TempHome::TearDown();
    }
};

// The registration order of the command names.
const QStringList kBindings = {"mnuProjectSwitcher",
                               "mnuMainWindow",
                               "mnuAddCosts",
                               "mnuBudget",
                               "mnuProgs",
                               "mnuArchive",
                               "mnuExportToExcel",
                               "mnuAbout",
                               "mnuAboutKV",
                               "mnuInterfaces",
                               "mnuExtensions",
                               "mnuProductPage",
                               "mnuIdeas",
                               "mnuProductHelp",
                               "mnuHelpSystem",
                               "mnuIdeasHT",
                               "mnuPlugIn",
                               "mnuExportAll",
                               "mnuExportHoracounter",
                               "mnuExportCompleteHoracounter",
                               "mnuExportKVHT",
                               "mnuExportKVHTComplete",
                               "mnuControlWindow",
                               "mnuExportToICS",
                               "mnuNewProject",
                               "mnuNewProjectSet",
                               "mnuAddAction",
                               "mnuAddActions",
                               "mnuCalculateActions",
                               "mnuReCalcActions",
                               "mnuAddProgramInPrefs",
                               "mnuCopyMoveProgram",
                               "mnuSwitchCostsToExchange",
                               "mnuDeleteAllPrograms",
                               "mnuEditProjectSet",
                               "mnuDeleteEntryInProjectSwitch",
                               "mnuRenameEntryInProjectSwitch",
                               "mnuFilter",
                               "mnuOptions",
                               "mnuPrograms",
                               "mnuPrint",
                               "mnuRollback",
                               "mnuWindowsToOriginialSize",
                               "mnuAggregateToPrograms",
                               "mnuAggregateToType",
                               "mnuAggregateToDay",
                               "mnuAggregateToWeek",
                               "mnuAggregateToMonth",
                               "mnuAggregateToYear",
                               "mnuViewCosts",
                               "mnuViewsOff",
                               "mnuViewActions",
                               "mnuAddCosts2",
                               "mnuBudget2",
                               "mnuSelectAll",
                               "mnuBackward",
                               "mnuForward",
                               "mnuAddMWSt",
                               "mnuRemoveMWSt",
                               "mnuInfo",
                               "mnuDeleteProgram",
                               "mnuAddEntrys",
                               "mnuImportData",
                               "mnuKVHTConvert",
                               "mnuWhitePaperIPhone",
                               "mnuAddress",
                               "mnuEditReport",
                               "mnu_Adressen_pflegen",
                               "mnu_Adressen_bearbeiten",
                               "mnu_Bericht_bearbeiten",
                               "mnu_Vorschau_auf_die_letzte_Seite",
                               "mnu_Adresse_bearbeiten",
                               "mnu_Startinformationen",
                               "mnuNews"};

// The whole lists are compared, so a missing, additional, doubled or moved name fails. A new
// command needs its name in kBindings at the position where it is registered.
TEST_F(MenuBindingTest, EveryCommandNameIsBoundInItsOrder) {
    EXPECT_EQ(App::instance().menuHandlerNames(), kBindings);
}

TEST_F(MenuBindingTest, EveryCommandItemOfTheBarReachesABinding) {
    App& app = App::instance();
    // The expected count follows from kBindings: it holds 74 names, and the six that begin with
    // "mnu_" have no item in a freshly built bar, which leaves 68. A new fixed menu item with its
    // binding raises both numbers.
    int commands = 0;
    for (QMenu* menu : app.menuBar().menus()) {
        for (QAction* action : menu->findChildren<QAction*>()) {
            const QString name = action->objectName();
            // Left out are entries that run no bound command: separators, titles that open a menu,
            // the edit items and mnuQuit, which has a callback of its own. The prefix test is on
            // "Edit" at the very start, so mnuEditReport and mnuEditProjectSet are still checked.
            if (action->isSeparator() || action->menu() || name.startsWith("Edit") ||
                name == "mnuQuit")
                continue;
            ++commands;
            EXPECT_TRUE(app.hasMenuHandler(name)) << name.toStdString();
        }
    }
    // The six remaining bindings belong to windows that add their Fenster entry while open.
    EXPECT_EQ(commands, 68);
}

TEST_F(MenuBindingTest, AccessorsFindTheLiveItemsOfTheInstalledBar) {
    App& app = App::instance();
    EXPECT_EQ(mnuControlWindow(), app.menuBar().item("mnuControlWindow"));
    EXPECT_EQ(mnuWindows(), app.menuBar().menu("mnuWindows"));
    EXPECT_EQ(mnuPlugIn(1), app.menuBar().item("mnuPlugIn", 1));
    // A fresh bar has a single plug-in item, and the accessor answers null for a number not in
    // use.
    EXPECT_EQ(mnuPlugIn(2), nullptr);
    // A text set through the accessor is read back through the bar, which shows that both lead to
    // the same object and not to a copy.
    mnuRollback()->setText("Letzte Aktion im Editor zurücknehmen");
    EXPECT_EQ(app.menuBar().item("mnuRollback")->text(), "Letzte Aktion im Editor zurücknehmen");
}

// Calls the update directly, without opening a menu, so the bar's automatic enabling stays out of
// it.
TEST_F(MenuBindingTest, MenuUpdateEnablesTheFixedItemsAndAllFensterItemsButTheFirst) {
    App& app = App::instance();
    // An entry added at run time, as windows add theirs while open; the update has to reach it as
    // well as the built-in items.
    QAction* entry =
        app.menuBar().appendItem(*mnuWindows(), "mnu_Bericht_bearbeiten", "Bericht bearbeiten");
    for (QMenu* menu : app.menuBar().menus()) {
        // The titles are disabled too, since the titles of mnuExport and mnuReports are among the
        // items expected to come back.
        menu->menuAction()->setEnabled(false);
        for (QAction* action : menu->findChildren<QAction*>())
            action->setEnabled(false);
    }
    app.Event_EnableMenuItems();
    for (QAction* item :
         {mnuAbout(), mnuAboutKV(), mnuExport()->menuAction(), mnuExportToExcel(), mnuHelpSystem(),
          mnuNews(), mnuReports()->menuAction(), mnuEditReport(), mnuAddress()})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    const QList<QAction*> windows = mnuWindows()->actions();
    // The first Fenster item must stay as it was, here disabled, which is why the loop below
    // starts at 1.
    EXPECT_FALSE(windows.first()->isEnabled());
    for (int i = 1; i < windows.size(); ++i)
        EXPECT_TRUE(windows[i]->isEnabled()) << i;
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_FALSE(app.menuBar().item("mnuPrint")->isEnabled()); // left to automatic enabling
}

TEST_F(MenuBindingTest, OpeningAMenuBringsTheItemsUpToDate) {
    App& app = App::instance();
    for (QMenu* menu : app.menuBar().menus())
        for (QAction* action : menu->findChildren<QAction*>())
            action->setEnabled(false);
    // Emitting the signal stands in for opening the menu, so no popup has to appear on a screen.
    emit mnuReports()->aboutToShow();
    // mnuPrint shows that opening a menu also runs the automatic enabling: Event_EnableMenuItems
    // alone leaves it disabled, as the test above expects. EditPaste stays disabled because
    // neither way touches the edit items.
    EXPECT_TRUE(app.menuBar().item("mnuPrint")->isEnabled());
    EXPECT_TRUE(mnuAbout()->isEnabled());
    EXPECT_FALSE(app.menuBar().item("EditPaste")->isEnabled());
}

} // namespace
