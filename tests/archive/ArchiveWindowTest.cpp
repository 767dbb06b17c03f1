/*
 * Drives the archive window and the project navigator through their handlers, key events and right
 * clicks, then compares the rows both lists show with the rows expected. SetUp gives each test the
 * same example: the projects Alpha and Beta and the group Gruppe with M1, M2 and M3. Entries come
 * into the archive through CArchive, a drop or the navigator's menu, and leave it by restoring or
 * deleting. The fixture's answers record the dialogs shown on the way, so a test can check whether
 * a question came, how often, and what it said.
 */
#include "archive/ArchiveFixture.h"

#include "archive/CArchive.h"
#include "archive/frmProjArchive.h"
#include "archive/mdlMain_archive.h"
#include "common/MenuItems.h"
#include "common/mdlMain_start.h"
#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "fw/ListBox.h"
#include "projects/DragTypes.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "support/ContextMenuClick.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

namespace {

const QString kNoSelection = "Sie haben keinen Eintrag im Projektnavigator markiert! Bitte "
                             "wählen Sie einen Eintrag aus!";

class ArchiveWindow : public ArchiveFixture {
protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        // The projects are laid in before navigator() is called, the same order the drop test
        // follows when it swaps them for Solo.
        useExample();
        navigator();
    }
    frmProjArchive& window() { return frmProjArchive::instance(); }
    // Drag data of the type that carries the name.
    const QMimeData& drag(const QString& type, const QString& name) {
        // Each call replaces the object the previous one returned, so a reference is good only
        // until the next call. The fixture keeps ownership.
        m_drag = std::make_unique<QMimeData>();
        m_drag->setData(type, name.toUtf8());
        return *m_drag;
    }
    void press(int key) {
        // Backspace carries the character "\b" as a typed key does, the other keys no text.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier,
                       key == Qt::Key_Backspace ? QStringLiteral("\b") : QString());
        // sendEvent returns only after the list has handled the event, so the rows can be checked
        // right after a press and the event can live on the stack.
        QApplication::sendEvent(window().lstProjectArchive, &down);
    }
    int questions() const {
        // Counts over the whole test, not since the last check: after one question, a later step
        // that asks nothing still finds 1.
        int count = 0;
        for (const DialogAnswers::Shown& shown : answers->shown())
            count += shown.title == "Aus dem Archiv löschen?";
        return count;
    }

private:
    std::unique_ptr<QMimeData> m_drag;
};

TEST_F(ArchiveWindow, ListsProjectsWithTheClockThenSetsAndMarksTheProgram) {
    // One argument names the entry and the other stays empty: a project goes first, a group
    // second. Gruppe is archived first and still expected as the last row, after Beta and Alpha in
    // the order they were added.
    CArchive().AddToArchive("", "Gruppe");
    CArchive().AddToArchive("Beta", "");
    CArchive().AddToArchive("Alpha", "");
    // Unchecked beforehand, so that the check mark found below is the work of ShowArchive.
    mnuArchive()->setChecked(false);
    mdlMain::ShowArchive();
    EXPECT_EQ(archiveRows(),
              QStringList({"Beta (Projekt) *", "Alpha (Projekt) *", "Gruppe (Gruppe)"}));
    EXPECT_EQ(window().windowTitle(), "Archiv");
    EXPECT_EQ(window().size(), QSize(300, 300));
    EXPECT_EQ(window().lstProjectArchive->geometry(), QRect(1, 0, 298, 299));
    EXPECT_TRUE(mnuArchive()->isChecked());
    EXPECT_TRUE(mdlMain::bgNoFillLog);
    // Closing has to take back both the check mark and bgNoFillLog, or they would outlast the
    // window.
    window().close();
    EXPECT_FALSE(mnuArchive()->isChecked());
    EXPECT_FALSE(mdlMain::bgNoFillLog);
}

// Only navigator rows are taken in, and only archive rows go back onto the navigator.
TEST_F(ArchiveWindow, DropsComeOnlyFromTheOtherList) {
    mdlMain::ShowArchive();
    ProjectList& navigatorList = *frmProjSwitch::instance().lstProjects;
    fw::ListBox foreign;
    // Beta is selected before the refused drops too, so a refusal is due to the type or the source
    // and not to a missing selection.
    navigatorList.setListIndex(rowOf("Beta"));
    // Type and source must both fit: the right type from a foreign list, the right type without a
    // source, and the navigator with the archive's type each leave the archive empty.
    window().lstProjectArchive_DropObject(drag(DragTypes::kSwit, "Beta"), &foreign);
    window().lstProjectArchive_DropObject(drag(DragTypes::kSwit, "Beta"), nullptr);
    window().lstProjectArchive_DropObject(drag(DragTypes::kArch, "Beta"), &navigatorList);
    EXPECT_TRUE(archiveRows().isEmpty());
    window().lstProjectArchive_DropObject(drag(DragTypes::kSwit, "Beta"), &navigatorList);
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *"}));
    EXPECT_EQ(rows(), QStringList({"Alpha", "Gruppe"}));

    navigatorList.setListIndex(rowOf("Gruppe"));
    window().lstProjectArchive_DropObject(drag(DragTypes::kSwit, "Gruppe"), &navigatorList);
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *", "Gruppe (Gruppe)"}));
    EXPECT_EQ(rows(), QStringList({"Alpha", "M1", "M2", "M3"})); // the members stay

    // The set goes back as a set: it is the archive's selected row.
    selectInArchive("Gruppe");
    frmProjSwitch::instance().lstProjects_DropObject(drag(DragTypes::kArch, "Gruppe"), nullptr);
    EXPECT_EQ(archiveRows().size(), 2);
    frmProjSwitch::instance().lstProjects_DropObject(drag(DragTypes::kArch, "Gruppe"),
                                                     window().lstProjectArchive);
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *"}));
    // With Gruppe back, M1, M2 and M3 no longer stand as rows of their own.
    EXPECT_EQ(rows(), QStringList({"Alpha", "Gruppe"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    // After any drop a navigator of one row activates that row at the next click.
    useProjects({"Solo"});
    navigator();
    // This drop is refused because of its source and Solo stays, yet the remembered row becomes 1,
    // past the single row 0.
    window().lstProjectArchive_DropObject(drag(DragTypes::kSwit, "Solo"), &foreign);
    EXPECT_EQ(mdlMain::igLastRowInProjectSwitcher, 1);
    EXPECT_EQ(rows(), QStringList({"Solo"}));

    // A dragged row carries its name as "Arch".
    QMimeData dragged;
    // Row 0 of the archive shows "Beta (Projekt) *"; the drag data holds the bare name, without
    // kind and star.
    window().lstProjectArchive_DragRow(0, dragged);
    EXPECT_EQ(dragged.formats(), QStringList({DragTypes::kArch}));
    EXPECT_EQ(QString::fromUtf8(dragged.data(DragTypes::kArch)), "Beta");
}

TEST_F(ArchiveWindow, MenuItemsActOnTheSelectedRow) {
    CArchive().AddToArchive("Beta", "");
    CArchive().AddToArchive("", "Gruppe");
    mdlMain::ShowArchive();
    window().conProjectArchive_Open();
    QStringList items;
    for (const QAction* action : window().conProjectArchive->actions())
        items << action->text();
    ASSERT_EQ(items, QStringList({frmProjArchive::kRestore, frmProjArchive::kDelete}));

    // No row has been selected since the window was shown, so either item gives only the message
    // and both entries stay.
    for (const QString& item : items)
        window().conProjectArchive_Action(item);
    EXPECT_EQ(messages(), QStringList({kNoSelection, kNoSelection}));
    EXPECT_EQ(archiveRows().size(), 2);

    selectInArchive("Gruppe");
    window().conProjectArchive_Action(frmProjArchive::kRestore);
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *"}));
    EXPECT_TRUE(rows().contains("Gruppe"));
    selectInArchive("Beta");
    window().conProjectArchive_Action(frmProjArchive::kDelete);
    // Only the deletion asked; restoring Gruppe went through without a question.
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(archiveRows().isEmpty());
    EXPECT_FALSE(CArchive::IsInArchive("Beta", false));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLogArchive"), 0);
}

// Return restores and Delete asks before deleting, each time anew; other keys start nothing.
TEST_F(ArchiveWindow, KeysRestoreAndDeleteEveryTime) {
    for (const char* name : {"Alpha", "Beta"})
        CArchive().AddToArchive(name, "");
    CArchive().AddToArchive("", "Gruppe");
    // A fourth entry, so that two can be restored and two deleted: a key that worked only the
    // first time would be noticed.
    CProjects().AddNewProject("Vier");
    CArchive().AddToArchive("Vier", "");
    mdlMain::ShowArchive();
    ASSERT_EQ(archiveRows().size(), 4);

    selectInArchive("Alpha");
    // Key_Enter is the keypad's key, distinct from Key_Return; even with Alpha selected it must
    // neither restore nor ask.
    press(Qt::Key_Enter);
    press(Qt::Key_Backspace);
    EXPECT_EQ(archiveRows().size(), 4);
    EXPECT_EQ(questions(), 0);

    for (const char* name : {"Alpha", "Gruppe"}) {
        // Selected afresh for each press, since the row acted on before is gone from the list.
        selectInArchive(name);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *", "Vier (Projekt) *"}));
    for (const char* name : {"Beta", "Vier"}) {
        selectInArchive(name);
        press(Qt::Key_Delete);
    }
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(archiveRows().isEmpty());
    EXPECT_EQ(rows(), QStringList({"Alpha", "Gruppe"}));
}

// The menu acts on the row the right click points at, not on the row selected before; the
// question before a deletion for good names that entry. Beside the rows nothing can be chosen.
TEST_F(ArchiveWindow, ARightClickActsOnTheRowUnderThePointer) {
    CArchive().AddToArchive("Beta", "");
    CArchive().AddToArchive("", "Gruppe");
    mdlMain::ShowArchive();
    ProjectList& list = *window().lstProjectArchive;
    selectInArchive("Beta");
    // Row 0 is Beta, selected, and row 1 is Gruppe, under the pointer.
    rightClickChoosing(list, pointOf(list, 1), frmProjArchive::kDelete);
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *"}));
    EXPECT_TRUE(CArchive::IsInArchive("Beta", false));
    // Clearing the whole table along with Gruppe would give 0 here.
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLogArchive"), 1);
    ASSERT_EQ(questions(), 1);
    EXPECT_TRUE(messages().last().contains("„Gruppe“")) << messages().last().toStdString();

    // Index -1 stands for a point beside the rows. The result maps each item's text to whether it
    // could be chosen; the delete item asked for is disabled, so nothing happens.
    const QMap<QString, bool> beside =
        rightClickChoosing(list, pointOf(list, -1), frmProjArchive::kDelete);
    EXPECT_EQ(beside, (QMap<QString, bool>{{frmProjArchive::kRestore, false},
                                           {frmProjArchive::kDelete, false}}));
    EXPECT_EQ(archiveRows(), QStringList({"Beta (Projekt) *"}));
    EXPECT_EQ(questions(), 1);
}

// In the navigator too: the right-clicked project goes into the archive, the one selected
// before stays; beside the rows only the new entries can be chosen.
TEST_F(ArchiveWindow, ARightClickInTheNavigatorActsOnTheRowUnderThePointer) {
    const QString deleteItem = QStringLiteral("Projekt bzw. Projektgruppe löschen");
    ProjectList& list = navigator();
    selectInNavigator("Alpha");
    // In the navigator this item moves the project into the archive instead of erasing it, which
    // is why IsInArchive is asked afterwards.
    rightClickChoosing(list, pointOf(list, rowOf("Beta")), deleteItem);
    EXPECT_TRUE(CArchive::IsInArchive("Beta", false));
    EXPECT_FALSE(CArchive::IsInArchive("Alpha", false));
    EXPECT_EQ(rows(), QStringList({"Alpha", "Gruppe"}));

    const QMap<QString, bool> beside = rightClickChoosing(list, pointOf(list, -1), deleteItem);
    EXPECT_EQ(beside, (QMap<QString, bool>{{"Neues Projekt", true},
                                           {"Projekt bzw. Projektgruppe umbenennen", false},
                                           {deleteItem, false},
                                           {"Neue Projektgruppe", true},
                                           {"Projektgruppe bearbeiten", false}}));
    EXPECT_EQ(rows(), QStringList({"Alpha", "Gruppe"}));
}

} // namespace
