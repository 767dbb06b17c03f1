/*
 * Exercises the menu bar mnuMenuX by itself, without App. The bar gets two callbacks, one for a
 * chosen item's name and index and one for quitting, and the fixture records what they receive.
 * The tests look items up by name, trigger them as a user's choice would, and compare the record.
 * They also hold the menus' order and titles, the shortcuts and the automatic enabling to fixed
 * expectations.
 */
#include "app/mnuMenuX.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Chosen {
    QString name;
    int index = -1;
};

// The record members stand before the bar because its callbacks write to them: members are built
// in this order and destroyed in reverse, so the record outlives the bar.
class MenuBarTest : public ::testing::Test {
protected:
    QList<Chosen> chosen;
    int quits = 0;
    mnuMenuX bar{[this](const QString& name, int index) {
                     chosen << Chosen{name, index};
                 },
                 [this] { ++quits; }};

    // The name must belong to an existing item, as the result of the lookup is dereferenced at
    // once.
    QString shortcut(const char* name) const {
        return bar.item(QString::fromUtf8(name))->shortcut().toString(QKeySequence::PortableText);
    }
};

TEST_F(MenuBarTest, NineMenusInTheirOrderWithGermanTitles) {
    const QStringList names = {"DateiMenu",  "BearbeitenMenu", "mnuProjectAndSet",
                               "mnuActions", "mnuReports",     "mnuView",
                               "mnuPlugIns", "mnuWindows",     "mnuHelp"};
    const QStringList titles = {
        "Ablage",  "&Bearbeiten", "Projekt/Projektgruppe", "Tätigkeiten", "Berichte", "Ansicht", "",
        "Fenster", "Hilfe"};
    const QList<QMenu*> menus = bar.menus();
    // An ASSERT, because the loop below indexes nine menus.
    ASSERT_EQ(menus.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(menus[i]->objectName(), names[i]);
        EXPECT_EQ(menus[i]->title(), titles[i]);
    }
    // The main window finds the activity item as a child of the fourth menu.
    EXPECT_FALSE(menus[3]->findChildren<QAction*>("mnuAddAction").isEmpty());
    // actions() counts separators along with the items, so adding either changes this number.
    EXPECT_EQ(bar.menu("mnuWindows")->actions().size(), 11);
}

TEST_F(MenuBarTest, EveryShortcutHasOneOwner) {
    QSet<QString> seen;
    for (QMenu* menu : bar.menus()) {
        for (QAction* action : menu->findChildren<QAction*>()) {
            // Items without a shortcut would otherwise all collide on the empty string.
            if (action->shortcut().isEmpty())
                continue;
            const QString keys = action->shortcut().toString();
            EXPECT_FALSE(seen.contains(keys)) << keys.toStdString();
            seen << keys;
        }
    }
    // The Bearbeiten items own the shortcuts that Fenster items would share.
    EXPECT_EQ(shortcut("mnuPrograms"), "Ctrl+S");
    EXPECT_EQ(shortcut("mnuBudget2"), "Ctrl+B");
    EXPECT_EQ(shortcut("mnuAddCosts2"), "Ctrl+U");
    EXPECT_EQ(shortcut("mnuProgs"), "");
    EXPECT_EQ(shortcut("mnuBudget"), "");
    EXPECT_EQ(shortcut("mnuAddCosts"), "");
}

// Of the items triggered before the first check, two may report: a plain item with index 0 and the
// plug-in item with its own number. mnuExport is the title of a submenu, and mnuQuit goes to the
// quit callback instead.
TEST_F(MenuBarTest, ChoosingReportsNameAndIndexButNotForTitlesSeparatorsOrEditItems) {
    bar.item("mnuArchive")->trigger();
    bar.item("mnuPlugIn", 1)->trigger();
    bar.item("mnuExport")->trigger();
    bar.item("EditCopy")->trigger();
    for (QAction* action : bar.menu("mnuWindows")->actions()) {
        if (action->isSeparator())
            action->trigger();
    }
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].name, "mnuArchive");
    EXPECT_EQ(chosen[0].index, 0);
    EXPECT_EQ(chosen[1].name, "mnuPlugIn");
    EXPECT_EQ(chosen[1].index, 1);
    EXPECT_EQ(quits, 0);
    bar.item("mnuQuit")->trigger();
    EXPECT_EQ(quits, 1);
}

// Triggering a checkable QAction flips its check mark. Both directions are covered: a set mark
// stays set and a missing one stays missing.
TEST_F(MenuBarTest, ChoosingAWindowItemLeavesItsCheckMarkAlone) {
    QAction* control = bar.item("mnuControlWindow");
    control->setChecked(true);
    control->trigger();
    EXPECT_TRUE(control->isChecked());
    bar.item("mnuArchive")->trigger();
    EXPECT_FALSE(bar.item("mnuArchive")->isChecked());
}

// The bar starts with plug-in item 1, so the first one added gets 2, and asking for 3 gives null.
// Items added after construction must report through the same callback as the built-in ones.
TEST_F(MenuBarTest, PlugInItemsAreNumberedFromOneAndRunTimeItemsReachTheirCommand) {
    QAction* second = bar.newPlugInItem();
    EXPECT_EQ(bar.item("mnuPlugIn", 2), second);
    EXPECT_EQ(bar.item("mnuPlugIn", 3), nullptr);
    second->trigger();
    QAction* entry =
        bar.appendItem(*bar.menu("mnuWindows"), "mnu_Bericht_bearbeiten", "Bericht bearbeiten");
    EXPECT_EQ(bar.item("mnu_Bericht_bearbeiten"), entry);
    entry->trigger();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].name, "mnuPlugIn");
    EXPECT_EQ(chosen[0].index, 2);
    EXPECT_EQ(chosen[1].name, "mnu_Bericht_bearbeiten");
}

TEST_F(MenuBarTest, AutomaticEnablingSkipsTheEditItems) {
    // Everything is disabled first, so whatever is enabled afterwards was enabled by the call
    // under test.
    for (QMenu* menu : bar.menus())
        for (QAction* action : menu->findChildren<QAction*>())
            action->setEnabled(false);
    bar.enableAutomatically();
    EXPECT_TRUE(bar.item("mnuPrint")->isEnabled());
    EXPECT_TRUE(bar.item("mnuExport")->isEnabled());
    EXPECT_FALSE(bar.item("EditPaste")->isEnabled());
}

} // namespace
