/*
 * Drives the project navigator as a user would, with clicks, keys, drops and menu commands, and
 * checks its rows, the active project and the dialogs it raises. Most tests store projects and
 * sets with useProjects(), open the window with navigator() and then look rows up by name, since
 * expanding or refilling moves them. The navigator shares globals of mdlMain with the rest of the
 * program: the active project or set, the row activated last and flags that block activation.
 * Dialogs are answered and recorded by the fixture's answers object, whose count shows whether a
 * question or message came up.
 */
#include "projects/ProjectsFixture.h"

#include "common/MenuItems.h"
#include "common/Pictures.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/ScriptedFrontProbe.h"
#include "projects/DragTypes.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmNewProjName.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "recording/RunningBooking.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

namespace {

class NavigatorTest : public ProjectsFixture {
protected:
    void SetUp() override {
        ProjectsFixture::SetUp();
        // A name left here counts as another program being in front, and then a double click on a
        // row opens nothing.
        mdlMain::sgActualFrontProcessName.clear();
    }
    // A, B and C, where B belongs to S, C to S and T, and S also holds the placeholder row.
    void useSetsOfTheExample() {
        // In each pair the set comes first and its member second.
        useProjects({"A", "B", "C"}, {{"S", "KV-Empty-KV"}, {"S", "B"}, {"T", "C"}, {"S", "C"}});
    }
    // Sends a real press and release to the viewport, where an item view receives its mouse
    // events. Member rows of an expanded set are top-level items as well, so one flat row number
    // reaches every kind of row.
    void click(int row) {
        ProjectList& list = *frmProjSwitch::instance().lstProjects;
        const QRect cell = list.visualItemRect(list.topLevelItem(row));
        const QPointF at = cell.center();
        const QPointF global = list.viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(list.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, {}, {});
        QApplication::sendEvent(list.viewport(), &release);
    }
    void addBooking(const QString& project, const QString& endTime, double amount,
                    const QString& time) {
        // The key is the highest one plus 1, or 1 in an empty table. In these tests an end time of
        // "-" with no duration makes a cost or, with a negative amount, a revenue; a real end time
        // makes a timed booking.
        db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sEndTime, dAmount, "
                     "sTime) VALUES ((SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog), ?, "
                     "'x', ?, ?, ?)",
                     {CProjects().GetProjectKey(project), endTime, amount, time});
    }
};

TEST_F(NavigatorTest, ProjectsOutsideSetsThenOneFolderPerSetWithItsMembers) {
    useSetsOfTheExample();
    ProjectList& list = navigator();
    EXPECT_EQ(rows(), QStringList({"A", "S", "T"}));
    // Column 1 tells whether a row is a set and column 2 lists the set's members, joined by
    // commas. The placeholder row stored for S must not turn up among them.
    EXPECT_EQ(list.Cell(0, 1), "False");
    EXPECT_EQ(list.Cell(1, 1), "True");
    EXPECT_EQ(list.Cell(1, 2), "B,C");
    EXPECT_EQ(list.Cell(2, 2), "C");
    list.setExpanded(1, true);
    // Members are inserted right below their set, which moves T from row 2 to row 4; collapsing
    // takes them out again.
    EXPECT_EQ(rows(), QStringList({"A", "S", "  B", "  C", "T"}));
    EXPECT_EQ(list.Cell(2, 1), "False");
    EXPECT_EQ(list.Cell(3, 1), "False");
    list.setExpanded(1, false);
    EXPECT_EQ(rows(), QStringList({"A", "S", "T"}));
}

// A narrow window cuts a long name; the tip over its row shows it whole.
TEST_F(NavigatorTest, NamesTakeTheWindowsWidthAndTheTipOverARowIsTheWholeName) {
    const QString name = "Kundenprojekt Müller Großhandel";
    useProjects({name, "B"}, {{"S", "B"}});
    ProjectList& list = navigator();
    list.setExpanded(rowOf("S"), true);
    for (const int width : {185, 373, 600}) {
        frmProjSwitch::instance().resize(width, 300);
        // The resize has to be worked off first, or the column would be measured at its old width.
        QApplication::processEvents();
        EXPECT_EQ(list.columnWidth(0), list.viewport()->width()) << width;
    }
    const QRect cell = list.visualItemRect(list.topLevelItem(rowOf(name)));
    // The window is still 600 wide from the last pass, and there the whole name fits with more
    // than 40 pixels to spare.
    EXPECT_GT(cell.width() - 40, list.fontMetrics().horizontalAdvance(name));

    frmProjSwitch::instance().resize(185, 300);
    QApplication::processEvents();
    for (const QString& row : {name, QString("B")}) {
        const QPoint at = list.visualItemRect(list.topLevelItem(rowOf(row))).center();
        // The tip is requested by an event to the viewport, so the test needs no hovering and no
        // waiting. B is a member row here and has to answer with its own name, not with that of
        // its set.
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        EXPECT_EQ(QToolTip::text(), row);
    }
}

TEST_F(NavigatorTest, AnEmptySetHasNoMembersAndNoMemberRows) {
    // A set is stored as rows of its members, so one without members exists only through its
    // placeholder row. That row yields the folder, but neither text in column 2 nor a line below
    // it when expanded.
    useProjects({"A"}, {{"Leer", "KV-Empty-KV"}});
    ProjectList& list = navigator();
    EXPECT_EQ(list.Cell(1, 2), "");
    list.setExpanded(1, true);
    EXPECT_EQ(rows(), QStringList({"A", "Leer"}));
}

TEST_F(NavigatorTest, NothingIsFilledUnlessTheNavigatorIsWanted) {
    useProjects({"A"});
    // With this option at 0 the fill must return before it touches the window, because even
    // creating it would make exists() true.
    mdlMain::SaveOption(0, "ShowProjectSwitch", "Null", "0", "Null");
    mdlMain::FillProjectSwitcher();
    EXPECT_FALSE(frmProjSwitch::exists());
}

TEST_F(NavigatorTest, PicturesTellTheKindOfProject) {
    useProjects({"Master", "LogAllCosts", "Empty", "Revenues", "Costs", "Mixed"});
    CProjects().SetPriceMaster("Master");
    CProjects().SetLogAll("Master", true);
    // This project gets a cost booking below and still shows the log-all picture, so the switch
    // outranks the bookings. Master has the same switch on and shows that the price master
    // outranks both.
    CProjects().SetLogAll("LogAllCosts", true);
    addBooking("LogAllCosts", "-", 5, "00:00:00");
    addBooking("Revenues", "-", -5, "00:00:00");
    addBooking("Costs", "-", 5, "00:00:00");
    addBooking("Mixed", "-", 5, "00:00:00");
    // A timed booking beside a cost brings back the plain watch, the same picture as for a project
    // without bookings. The cost and exchange pictures appear here only for projects whose single
    // booking is an amount.
    addBooking("Mixed", "10:00:00 Uhr", 0, "01:00:00");
    ProjectList& list = navigator();
    EXPECT_EQ(list.RowPicture(rowOf("Master")), Pictures::WatchMaster());
    EXPECT_EQ(list.RowPicture(rowOf("LogAllCosts")), Pictures::WatchLogAll());
    EXPECT_EQ(list.RowPicture(rowOf("Empty")), Pictures::Watch());
    EXPECT_EQ(list.RowPicture(rowOf("Revenues")), Pictures::Exchange());
    EXPECT_EQ(list.RowPicture(rowOf("Costs")), Pictures::Costs());
    EXPECT_EQ(list.RowPicture(rowOf("Mixed")), Pictures::Watch());
}

TEST_F(NavigatorTest, TheDefaultProjectIsBoldItalicAlsoAsAMemberAndTheBudgetAlertUnderlines) {
    useSetsOfTheExample();
    mdlMain::SetActiveProject("C", "");
    ProjectList& list = navigator();
    // Set after the fill but before the expansion, so the row created for C has to pick up the
    // underline as it is inserted.
    mdlMain::bgAlertOnBudget = true;
    list.setExpanded(rowOf("S"), true);
    // Looked up after the expansion, since C has no row of its own while S is collapsed. The
    // number stays valid below because nothing refills or collapses the list.
    const int member = rowOf("C");
    EXPECT_TRUE(list.CellBold(member, 0));
    EXPECT_TRUE(list.CellItalic(member, 0));
    EXPECT_TRUE(list.CellUnderline(member, 0));
    EXPECT_FALSE(list.CellBold(rowOf("B"), 0));

    // The change of project moves the emphasis by itself, without a refill: B gains it and C loses
    // bold and underline together.
    mdlMain::SetActiveProject("B", "");
    EXPECT_TRUE(list.CellBold(rowOf("B"), 0));
    EXPECT_FALSE(list.CellBold(member, 0));
    EXPECT_FALSE(list.CellUnderline(member, 0));

    // A used-up budget of a set leaves every row plain.
    mdlMain::SetTextPropertyInProjectSwitcher("", "", true, true, true, true);
    for (int row = 0; row < list.ListCount(); ++row)
        EXPECT_FALSE(list.CellBold(row, 0)) << row;
}

TEST_F(NavigatorTest, AfterTheNavigatorWasClosedTheEmphasisStaysUntilTheNextRefill) {
    useProjects({"A", "B"});
    mdlMain::SetActiveProject("A", "");
    navigator();
    frmProjSwitch::instance().close();
    EXPECT_TRUE(mdlMain::bgWinAppClosed);
    ProjectList& list = navigator();
    // Up to this point A is the active project and bold. Activating B in the reopened window
    // leaves the bold on A, and only the explicit fill below brings the list in line with the
    // active project.
    mdlMain::SetActiveProject("B", "");
    EXPECT_TRUE(list.CellBold(rowOf("A"), 0));
    mdlMain::FillProjectSwitcher();
    EXPECT_TRUE(list.CellBold(rowOf("B"), 0));
}

TEST_F(NavigatorTest, AClickActivatesTheRowOnceAndASetByItsName) {
    useProjects({"A", "B"}, {{"S", "B"}});
    navigator();
    click(rowOf("S"));
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "S");
    // The row activated last is remembered, and a click on that same row is ignored even if
    // another project has been activated elsewhere in the meantime.
    EXPECT_EQ(mdlMain::igLastRowInProjectSwitcher, rowOf("S"));
    mdlMain::SetActiveProject("A", ""); // elsewhere
    click(rowOf("S"));                  // the row activated last: nothing
    EXPECT_EQ(mdlMain::sgActiveProject, "A");
    // Empty data without a source is enough: the drop does nothing visible but makes the navigator
    // forget the row, so the next click on S counts again.
    frmProjSwitch::instance().lstProjects_DropObject(QMimeData(), nullptr);
    click(rowOf("S")); // after any drop the click activates again
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "S");
}

TEST_F(NavigatorTest, AClickAfterARefillActivatesTheEntryNowAtTheLastRow) {
    useProjects({"B", "C"});
    ProjectList& list = navigator();
    // The click remembers row 1. After A is added and the list refilled, row 1 belongs to B, and a
    // click there must not pass for a repeated click on C.
    click(rowOf("C"));
    EXPECT_EQ(mdlMain::sgActiveProject, "C");
    CProjects().AddNewProject("A"); // now stands first: C moves down, B takes its index
    mdlMain::SetActiveProject("A", "");
    mdlMain::FillProjectSwitcher();
    ASSERT_EQ(list.Cell(1, 0), "B");
    click(1);
    EXPECT_EQ(mdlMain::sgActiveProject, "B");
}

TEST_F(NavigatorTest, AClickWhileTheMembersWindowIsOpenOnlySelects) {
    useProjects({"A", "B"});
    ProjectList& list = navigator();
    mdlMain::SetActiveProject("A", "");
    // This flag stands for the open members window. While it is set a click still moves the
    // selection and updates the tip, but the active project stays A.
    mdlMain::bgNoFillLog = true;
    click(rowOf("B"));
    EXPECT_EQ(mdlMain::sgActiveProject, "A");
    EXPECT_EQ(list.ListIndex(), rowOf("B"));
    EXPECT_EQ(list.toolTip(), "B");
}

TEST_F(NavigatorTest, AClickWhileAnotherProgramIsRecordedBooksItsTimeToEachProjectInTurn) {
    useProjects({"A", "B"});
    CProjects().SetLogAll("A", true);
    CProjects().SetLogAll("B", true);
    auto desktop = std::make_unique<fw::ScriptedFrontProbe>();
    desktop->show("editor", "Brief.txt");
    fw::FrontProbe::setCurrent(std::move(desktop));
    QDateTime now(QDate(2026, 3, 9), QTime(10, 0, 0));
    // The clock reads the local variable by reference, so adding seconds to it moves the program's
    // time. The source therefore has to be taken out again before the test ends.
    fw::Clock::setSource([&now] { return now; });
    mdlMain::bgAutomaticTime = true;
    navigator();
    mdlMain::SetActiveProject("A", "");
    // Opens a booking in A at 10:00:00. The click on B ten minutes later closes it at 10:10:00 and
    // opens the next one in B at the same second, so no time is lost or counted twice.
    mdlMain::RecordCurrentProcess(false, ""); // the editor is recorded in A
    now = now.addSecs(600);
    click(rowOf("B"));
    const auto bookings = [this](const QString& project) {
        return db().select("SELECT sStartTime, sEndTime FROM T_SysActionLog WHERE dProjectKey = ?",
                           {CProjects().GetProjectKey(project)});
    };
    fw::RecordSet inA = bookings("A");
    ASSERT_EQ(inA.recordCount(), 1);
    EXPECT_EQ(inA.text("sStartTime"), "10:00:00 Uhr");
    EXPECT_EQ(inA.text("sEndTime"), "10:10:00 Uhr");
    fw::RecordSet inB = bookings("B");
    ASSERT_EQ(inB.recordCount(), 1);
    EXPECT_EQ(inB.text("sStartTime"), "10:10:00 Uhr");
    // An empty end time marks the booking that is still running.
    EXPECT_EQ(inB.text("sEndTime"), "");
    // The running booking, the automatic recording, the clock and the front probe are global; they
    // are put back so that the next test starts without them.
    RunningBooking::forget();
    mdlMain::bgAutomaticTime = false;
    fw::Clock::setSource({});
    fw::FrontProbe::setCurrent(nullptr);
}

TEST_F(NavigatorTest, DoubleClickRenamesAProjectOrEditsASet) {
    useProjects({"A", "B"}, {{"S", "B"}});
    ProjectList& list = navigator();
    // Selecting a row is not enough for renaming: the same double click opens the name window only
    // once a project is active.
    list.setListIndex(rowOf("A"));
    frmProjSwitch::instance().lstProjects_DoubleClick(false);
    EXPECT_FALSE(frmNewProjName::exists()); // nothing is active
    mdlMain::SetActiveProject("A", "");
    frmProjSwitch::instance().lstProjects_DoubleClick(false);
    ASSERT_TRUE(frmNewProjName::exists());
    EXPECT_EQ(frmNewProjName::instance().sMode, "RenameProject");
    frmNewProjName::instance().reject();

    // The set is selected but never activated, and A is still the active project. The selected row
    // alone decides that the set editor opens, and for which set.
    list.setListIndex(rowOf("S"));
    frmProjSwitch::instance().lstProjects_DoubleClick(false);
    ASSERT_TRUE(frmEditProjectSet::exists());
    EXPECT_EQ(frmEditProjectSet::instance().windowTitle(), "Projektgruppe: S");
}

TEST_F(NavigatorTest, DoubleClickWhileAnotherProgramIsInFrontOpensNothing) {
    useProjects({"A"});
    ProjectList& list = navigator();
    mdlMain::SetActiveProject("A", "");
    list.setListIndex(0);
    // A project is active and its row selected, so the name window would open; the name of a
    // foreign front program is the only thing that prevents it.
    mdlMain::sgActualFrontProcessName = "Editor";
    frmProjSwitch::instance().lstProjects_DoubleClick(false);
    EXPECT_FALSE(frmNewProjName::exists());
}

TEST_F(NavigatorTest, TheContextMenuAlwaysHoldsItsFiveItems) {
    useProjects({});
    navigator();
    // The menu is read after its opening handler has run. The list is empty here, so the items
    // must not depend on there being a project or a selection.
    frmProjSwitch::instance().conProjectSwitch_Open();
    QStringList items;
    for (const QAction* action : frmProjSwitch::instance().conProjectSwitch->actions())
        items << action->text();
    EXPECT_EQ(items, QStringList({"Neues Projekt", "Projekt bzw. Projektgruppe umbenennen",
                                  "Projekt bzw. Projektgruppe löschen", "Neue Projektgruppe",
                                  "Projektgruppe bearbeiten"}));
}

TEST_F(NavigatorTest, ContextCommandsAskForASelectedRowOrASet) {
    useProjects({"A", "B"}, {{"S", "B"}});
    ProjectList& list = navigator();
    frmProjSwitch& window = frmProjSwitch::instance();
    struct Case {
        QString item;
        QString selected;
        QString message;
    };
    // An empty selection stands for no selected row. The last case selects a project, which passes
    // the check for a row and then fails the one for a set, so editing has two different messages.
    const QList<Case> cases = {
        {"Projekt bzw. Projektgruppe umbenennen", "",
         "Sie haben keinen Eintrag im Projektnavigator markiert! Bitte wählen Sie einen Eintrag "
         "aus!"},
        {"Projekt bzw. Projektgruppe löschen", "",
         "Sie haben keinen Eintrag im Projektnavigator markiert! Bitte wählen Sie einen Eintrag "
         "aus!"},
        {"Projektgruppe bearbeiten", "",
         "Sie haben keinen Eintrag im Projektnavigator markiert! Bitte wählen Sie einen Eintrag "
         "aus!"},
        {"Projektgruppe bearbeiten", "A",
         "Sie haben keine Projektgruppe ausgewählt! Bitte wählen Sie eine Projektsammlung!"},
    };
    for (const Case& c : cases) {
        // Index -1 clears the selection, which the previous case may have left on a row.
        list.setListIndex(c.selected.isEmpty() ? -1 : rowOf(c.selected));
        const int before = answers->count();
        window.conProjectSwitch_Action(c.item);
        ASSERT_EQ(answers->count(), before + 1) << c.item.toStdString();
        EXPECT_EQ(answers->shown().last().title, "KV-Horatally");
        EXPECT_TRUE(answers->shown().last().texts.join("").contains(c.message))
            << c.item.toStdString();
    }
    window.conProjectSwitch_Action("Neues Projekt"); // needs no row
    ASSERT_TRUE(frmNewProjName::exists());
    EXPECT_EQ(frmNewProjName::instance().sMode, "ProjectName");
    frmNewProjName::instance().reject();
}

TEST_F(NavigatorTest, DeleteAsksByKindAndCancelKeepsEverything) {
    useProjects({"A", "B"}, {{"S", "B"}});
    ProjectList& list = navigator();
    answers.reset(); // before the new answerer is installed
    answers = std::make_unique<DialogAnswers>([](QDialog& d) { d.reject(); });
    list.setListIndex(rowOf("S"));
    // B has no row until its set is expanded. Its row lies inside S, yet deleting it must ask
    // about the project and not about the group.
    list.setExpanded(rowOf("S"), true);
    frmProjSwitch::instance().conProjectSwitch_Action("Projekt bzw. Projektgruppe löschen");
    list.setListIndex(rowOf("B")); // a member row is a project
    frmProjSwitch::instance().conProjectSwitch_Action("Projekt bzw. Projektgruppe löschen");
    ASSERT_EQ(answers->count(), 2);
    EXPECT_EQ(answers->shown()[0].title, "Projektgruppe löschen?");
    EXPECT_TRUE(answers->shown()[0].texts.join("").contains(
        "Wollen Sie wirklich diese Projektgruppe löschen?"));
    EXPECT_EQ(answers->shown()[1].title, "Projekt löschen?");
    EXPECT_TRUE(
        answers->shown()[1].texts.join("").contains("Wollen Sie wirklich dieses Projekt löschen?"));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects"), 2);
}

TEST_F(NavigatorTest, DeleteAndReturnActOnTheFirstOfTwoPressesOnly) {
    useProjects({"A", "B"});
    ProjectList& list = navigator();
    answers.reset(); // before the new answerer is installed
    answers = std::make_unique<DialogAnswers>([](QDialog& d) { d.reject(); });
    frmProjSwitch& window = frmProjSwitch::instance();
    // Without a selection this press neither asks nor counts as the first of a pair. If it
    // counted, the three presses below would raise one question instead of two.
    window.Event_KeyDown(127); // no row selected: nothing
    list.setListIndex(rowOf("A"));
    // Of these three presses the first asks, the second is swallowed and the third asks again,
    // which makes two questions.
    window.Event_KeyDown(127);
    window.Event_KeyDown(127);
    window.Event_KeyDown(127);
    EXPECT_EQ(answers->count(), 2);
    // The third press would have the next one swallowed. Any other key ends the pair, so the
    // following Delete asks at once and the count reaches 3.
    window.Event_KeyDown(0); // an arrow key
    window.Event_KeyDown(127);
    EXPECT_EQ(answers->count(), 3);

    // Return takes part in the same pairing as Delete, so the pair is ended here before Return is
    // tried.
    window.Event_KeyDown(0);
    list.setListIndex(rowOf("B"));
    window.Event_KeyDown(13);
    EXPECT_EQ(mdlMain::sgActiveProject, "B");
    EXPECT_EQ(mdlMain::igLastRowInProjectSwitcher, rowOf("B"));
}

TEST_F(NavigatorTest, ReturnWhileTheMembersWindowIsOpenActivatesNothing) {
    useProjects({"A", "B"});
    ProjectList& list = navigator();
    mdlMain::bgNoFillLog = true;
    list.setListIndex(rowOf("B"));
    // Return obeys the same flag as a click. The row activated last stays at -1, meaning none, so
    // a later Return or click on B is not taken for a repeat.
    frmProjSwitch::instance().Event_KeyDown(13);
    EXPECT_EQ(mdlMain::sgActiveProject, "");
    EXPECT_EQ(mdlMain::igLastRowInProjectSwitcher, -1);
}

TEST_F(NavigatorTest, ARowIsDraggedOutByItsName) {
    useProjects({"A", "B"}, {{"S", "B"}});
    navigator();
    QMimeData data;
    // The drag carries the name as UTF-8 text and not the row number, so the receiver does not
    // depend on the navigator's current order.
    frmProjSwitch::instance().lstProjects_DragRow(rowOf("S"), data);
    EXPECT_EQ(QString::fromUtf8(data.data(DragTypes::kSwit)), "S");
}

TEST_F(NavigatorTest, BookingsDroppedFromThisProgramsListsAreCheckedForeignOnesIgnored) {
    useProjects({"A"});
    navigator();
    fw::ListBox mainList;
    // A plain dialog stands in for the booking editor, because the drop recognises that window by
    // its title. Renaming it further down is enough to lift the block. It deletes itself on
    // closing.
    auto* editor = new QDialog;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowTitle("Buchung ändern");
    editor->show();
    QMimeData bookings;
    bookings.setData(DragTypes::kProL, "rows");
    frmProjSwitch::instance().lstProjects_DropObject(bookings, nullptr); // from another program
    EXPECT_EQ(answers->count(), 0);
    // Any value other than 0 will do; it makes the reset by the accepted drop visible.
    mdlMain::igLastRowInProjectSwitcher = 3;
    // The source widget tells the two drops apart: the data is the same as before, but a list of
    // this program as its source makes the drop count.
    frmProjSwitch::instance().lstProjects_DropObject(bookings, &mainList);
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Das Fenster Bearbeiten ist offen. Bitte schließen "
                                            "Sie dieses, bevor Sie Buchungen kopieren oder "
                                            "verschieben!"));
    EXPECT_EQ(mdlMain::igLastRowInProjectSwitcher, 0);
    // Otherwise the copy/move window opens.
    editor->setWindowTitle("Buchung hinzufügen");
    frmProjSwitch::instance().lstProjects_DropObject(bookings, &mainList);
    ASSERT_EQ(answers->count(), 2);
    EXPECT_EQ(answers->shown().last().title, "Bewegen/kopieren");
    editor->close();
}

TEST_F(NavigatorTest, TheStoredGeometryIsRestoredAndCorrected) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int width, height, top, left;
        QRect expected; // left, top, width, height
    };
    // The stored values are width, height, top and left. A width of 60 is too small and gives 80
    // by 50, whatever the stored height. A left edge beyond the screen moves the window to 5
    // pixels from the right (190 less its width of 185), while a negative one is kept. On a screen
    // 1920 wide, a stored width of 2020 becomes 1720. A top below the screen returns to 20 pixels
    // under the available area's upper edge.
    const QList<Case> cases = {
        {60, 200, 42, 100, QRect(100, 42, 80, 50)},
        {185, 300, 42, screen.width() + 10, QRect(available.width() - 190, 42, 185, 300)},
        {185, 300, 42, -500, QRect(-500, 42, 185, 300)},
        {screen.width() + 100, 300, 42, 100, QRect(100, 42, screen.width() - 200, 300)},
        {185, 300, screen.height() + 5, 100, QRect(100, available.top() + 20, 185, 300)},
    };
    mnuProjectSwitcher()->setChecked(true);
    for (const Case& c : cases) {
        // The numbers go into the last value of the option, the one LoadOptionDouble reads back.
        mdlMain::SaveOption(0, "frmProjectSwitchWidth", "Null", "Null", QString::number(c.width));
        mdlMain::SaveOption(0, "frmProjectSwitchHeight", "Null", "Null", QString::number(c.height));
        mdlMain::SaveOption(0, "frmProjectSwitchTop", "Null", "Null", QString::number(c.top));
        mdlMain::SaveOption(0, "frmProjectSwitchLeft", "Null", "Null", QString::number(c.left));
        mdlMain::ShowProjectSwitcher(false);
        const frmProjSwitch& window = frmProjSwitch::instance();
        EXPECT_EQ(window.geometry(), c.expected) << c.width << " " << c.left;
        // The corrected values are stored as well, so the options no longer hold the unusable
        // ones.
        EXPECT_EQ(int(mdlMain::LoadOptionDouble(0, "frmProjectSwitchWidth")), c.expected.width());
        EXPECT_EQ(int(mdlMain::LoadOptionDouble(0, "frmProjectSwitchLeft")), c.expected.left());
        // The window is a single instance; closing it makes the next case open a new one from its
        // own stored values.
        closeAllWindows();
    }
}

TEST_F(NavigatorTest, TheResetPutsTheNavigatorBackAndOpensIt) {
    // Passing true ignores the stored geometry and uses the standard one: 185 by 300 in the upper
    // right corner, the same place to which a window beyond the right or lower edge is brought
    // back.
    mdlMain::ShowProjectSwitcher(true);
    ASSERT_TRUE(frmProjSwitch::exists());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(frmProjSwitch::instance().isVisible());
    EXPECT_EQ(frmProjSwitch::instance().size(), QSize(185, 300));
    EXPECT_EQ(int(mdlMain::LoadOptionDouble(0, "frmProjectSwitchLeft")), available.width() - 190);
    EXPECT_EQ(int(mdlMain::LoadOptionDouble(0, "frmProjectSwitchTop")), available.top() + 20);
}

TEST_F(NavigatorTest, TextSizeComesFromTheSettings) {
    navigator();
    EXPECT_EQ(frmProjSwitch::instance().lstProjects->font().pixelSize(), 12);
    mdlMain::SaveOption(0, "TextSizeProjectNavigator", "Null", "14", "Null");
    // The size is read from the settings on each activation, so a change takes effect without
    // reopening the navigator.
    frmProjSwitch::instance().Event_Activate();
    EXPECT_EQ(frmProjSwitch::instance().lstProjects->font().pixelSize(), 14);
}

TEST_F(NavigatorTest, ClosingWithoutADatabaseSavesNothing) {
    navigator();
    mdlMain::SaveOption(0, "frmProjectSwitchWidth", "Null", "Null", "111");
    // Committed before the connection is closed, so that 111 is sure to be there after
    // reconnecting. The window was opened before this value was stored, so a save during the
    // closing would replace it with the window's own width.
    db().commit();
    mdlMain::gActiveProjectsDB->close();
    frmProjSwitch::instance().close();
    EXPECT_TRUE(mdlMain::bgWinAppClosed);
    // Closing still sets its flag without a database, but the menu item stays checked.
    EXPECT_TRUE(mnuProjectSwitcher()->isChecked());
    ASSERT_TRUE(mdlMain::gActiveProjectsDB->connect());
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmProjectSwitchWidth"), 111);
}

} // namespace
