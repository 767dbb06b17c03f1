/*
 * Checks the windows menu through its actions: which items carry a mark, which entries come and go
 * at run time, and what counts as an open window. The tests change the menu through mdlMain and
 * read it back from mnuWindows(), either as name|title rows or by looking up one object name. The
 * menu is shared state, so each test ends by closing its windows, running pending deletions and
 * releasing the App before the base class cleans up.
 */
#include "app/App.h"
#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {

class WindowsMenuTest : public TempHome {
protected:
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // Closing a window with WA_DeleteOnClose only queues its deletion. No event loop runs
        // here, so the queue is emptied by hand while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        TempHome::TearDown();
    }

    static QStringList entries() {
        QStringList names;
        const QList<QAction*> items = mnuWindows()->actions();
        // The first 11 actions, 0 to 10, are the fixed part of the menu; run-time entries follow
        // them. A change to the number of fixed actions must change this index too.
        for (int i = 11; i < items.size(); ++i)
            names << items[i]->objectName() + "|" + items[i]->text();
        return names;
    }

    // Searches fixed and run-time items alike and gives null when no name matches, so callers that
    // dereference the result need the entry to exist.
    static QAction* entry(const QString& name) {
        for (QAction* item : mnuWindows()->actions())
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
};

TEST_F(WindowsMenuTest, EachNicknameMarksItsItemAndOthersChangeNothing) {
    const QList<std::pair<QString, QString>> table = {
        {"frmMainMenu", "mnuMainWindow"},
        {"frmProjectSwitcher", "mnuProjectSwitcher"},
        {"frmAddCosts", "mnuAddCosts"},
        {"frmBudget", "mnuBudget"},
        {"frmPrograms", "mnuProgs"},
        {"frmArchive", "mnuArchive"},
        {"frmControlWindow", "mnuControlWindow"},
        {"frmInfo", "mnuInfo"},
    };
    for (const auto& [nickname, item] : table) {
        QAction* action = mnuWindows()->findChild<QAction*>(item);
        // An ASSERT, because the following lines dereference the action.
        ASSERT_NE(action, nullptr) << item.toStdString();
        mdlMain::SetMenuCheck(nickname, true);
        EXPECT_TRUE(action->isChecked()) << nickname.toStdString();
        mdlMain::SetMenuCheck(nickname, false);
        EXPECT_FALSE(action->isChecked()) << nickname.toStdString();
    }
    // The window's class name is not its nickname.
    mdlMain::SetMenuCheck("frmProjSwitch", true);
    for (QAction* action : mnuWindows()->actions())
        EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
}

TEST_F(WindowsMenuTest, RunTimeEntriesAreCheckedNamedByTitleAndListedOnce) {
    mdlMain::AddWindowInMenu("Adresse für die Rechnung wählen", false);
    mdlMain::AddWindowInMenu("Vorschau auf die letzte Seite", false);
    mdlMain::AddWindowInMenu("Vorschau auf die letzte Seite", false);
    // The object name is mnu_ plus the title with spaces turned into underscores; umlauts stay.
    // Three calls leave two rows because the repeated title adds none.
    EXPECT_EQ(entries(),
              QStringList({"mnu_Adresse_für_die_Rechnung_wählen|Adresse für die Rechnung wählen",
                           "mnu_Vorschau_auf_die_letzte_Seite|Vorschau auf die letzte Seite"}));
    EXPECT_TRUE(entry("mnu_Vorschau_auf_die_letzte_Seite")->isChecked());
    // Choosing an entry without a command does nothing and keeps its mark.
    entry("mnu_Adresse_für_die_Rechnung_wählen")->trigger();
    // Triggering a checkable QAction flips its mark, so a checked entry stays checked only if the
    // mark is set again.
    EXPECT_TRUE(entry("mnu_Adresse_für_die_Rechnung_wählen")->isChecked());

    mdlMain::AddWindowInMenu("Adresse für die Rechnung wählen", true);
    mdlMain::AddWindowInMenu("Gibt es nicht", true);
    mdlMain::AddWindowInMenu("Projektfenster", true); // the first item is never removed
    EXPECT_EQ(entries(),
              QStringList({"mnu_Vorschau_auf_die_letzte_Seite|Vorschau auf die letzte Seite"}));
    EXPECT_NE(entry("mnuMainWindow"), nullptr);
}

TEST_F(WindowsMenuTest, EntryOfAWindowGoesWhenTheWindowIsDestroyedEvenAfterARetitle) {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle("Adressen pflegen");
    window->show();
    mdlMain::AddWindowInMenu("Adressen pflegen", false, window);
    // From here a search by the current title would miss the entry, which keeps the name made from
    // the old one.
    window->setWindowTitle("Adresse für die Rechnung wählen");
    window->close();
    // The widget is destroyed here, not in close(), so the entry can only be expected to be gone
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entry("mnu_Adressen_pflegen"), nullptr);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(WindowsMenuTest, OpenMeansAVisibleWindowOfThatTitleOrAFensterItemOfThatName) {
    mdlMain::AddWindowInMenu("Bericht bearbeiten", false);
    EXPECT_TRUE(mdlMain::IsWindowsOpen("mnu_Bericht_bearbeiten"));
    // The bare title matches neither an object name nor a visible window.
    EXPECT_FALSE(mdlMain::IsWindowsOpen("Bericht bearbeiten"));
    EXPECT_TRUE(mdlMain::IsWindowsOpen("mnuInfo"));
    mdlMain::AddWindowInMenu("Bericht bearbeiten", true);
    EXPECT_FALSE(mdlMain::IsWindowsOpen("mnu_Bericht_bearbeiten"));

    QWidget shown;
    shown.setWindowTitle("Bewegen/kopieren");
    shown.show();
    QWidget hidden; // a later hidden window of the same title does not hide the shown one
    hidden.setWindowTitle("Bewegen/kopieren");
    hidden.show();
    hidden.hide();
    EXPECT_TRUE(mdlMain::IsWindowsOpen("Bewegen/kopieren"));
    shown.hide();
    EXPECT_FALSE(mdlMain::IsWindowsOpen("Bewegen/kopieren"));
    EXPECT_FALSE(mdlMain::IsWindowsOpen("bewegen/kopieren"));
}

} // namespace
