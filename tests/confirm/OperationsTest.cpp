/*
 * Runs the main window's commands on bookings and checks what the user is asked or told. One table
 * covers the refusals, another the questions that follow once nothing speaks against a command;
 * the remaining tests cover priced programs, the Delete key, the editor for new bookings, the
 * context menu and the cost button. The tests go through the fixture: they set the view state or
 * selection, call the window, then compare the recorded windows with the expected German texts.
 * Questions are cancelled throughout, so the deletions, switches and VAT changes themselves are
 * not carried out here.
 */
#include "confirm/OperationsSupport.h"

#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "calc/frmCalculateActions.h"
#include "db/mdlMain_rollback.h"
#include "fw/Canvas.h"
#include "prices/frmProgs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

// The texts are compared whole, so they have to match the window's wording letter for letter,
// after the trimming done by the fixture.
const QString kNoBooking = "Sie haben keine Buchung gewählt! Bitte wählen Sie einen Buchung!";
const QString kNoChangeInAggregate = "Sie können keine Buchung in der kumulierten Anzeige ändern!";
const QString kNoDeleteInAggregate =
    "Sie können in der kumulierten Anzeige keine Einträge löschen! Bitte stellen Sie die Ansicht "
    "um!";
const QString kNotInSet = "In einer Projektgruppe ist dies nicht möglich!";

using Command = std::function<void(frmMainMenu&)>;

// The defaults describe a situation in which a command can go ahead. A case lists only the leading
// fields it needs, so {false, false} means a plain view, no row and no project set.
struct Situation {
    bool aggregate = false;
    bool selected = true;
    bool projectSet = false;
};

} // namespace

// Each command refuses with its own message, in its order of tests, and changes nothing.
TEST_F(MainWindowOperations, CommandsRefuseWhereTheyDoNotApply) {
    struct Case {
        const char* name;
        Command command;
        Situation situation;
        QString message;
    };
    const Command del = [](frmMainMenu& w) { w.DeleteInProgramLog(); };
    const Command sw = [](frmMainMenu& w) { w.SwitchCostToExchange(); };
    const Command add = [](frmMainMenu& w) { w.ReCalcMWSt(false); };
    const Command rem = [](frmMainMenu& w) { w.ReCalcMWSt(true); };
    const Command prog = [](frmMainMenu& w) { w.AddProgramInPrefs(); };
    const Command copy = [](frmMainMenu& w) { w.CopyMove(); };
    // Two obstacles at once show which test comes first: {true, false} is cumulated and without a
    // row, and Delete answers with the cumulated text while CopyMove answers with the missing
    // booking. Likewise {false, false, true} shows that AddProgramInPrefs looks at the project set
    // before the row.
    const QList<Case> cases{
        {"delete, cumulated first", del, {true, false}, kNoDeleteInAggregate},
        {"delete, no row", del, {false, false}, kNoBooking},
        {"switch, cumulated", sw, {true, true}, kNoChangeInAggregate},
        {"switch, no row", sw, {false, false}, kNoBooking},
        {"VAT in, cumulated", add, {true, false}, kNoChangeInAggregate},
        {"VAT out, no row", rem, {false, false}, kNoBooking},
        {"program, set first", prog, {false, false, true}, kNotInSet},
        {"program, no row", prog, {false, false}, kNoBooking},
        {"reset, set", [](frmMainMenu& w) { w.ReCalcActions(); }, {false, true, true}, kNotInSet},
        {"delete all, set",
         [](frmMainMenu& w) { w.DeleteAllProgramsInActionLog(); },
         {false, true, true},
         kNotInSet},
        {"copy/move, selection before cumulated", copy, {true, false}, kNoBooking},
        {"copy/move, cumulated",
         copy,
         {true, true},
         "In der kumulierten Anzeige können Sie keine Daten bewegen oder kopieren!"},
    };
    const int bookings = bookingsOf("Teilprojekt1");
    for (const Case& c : cases) {
        forget();
        window().chkAggregate->setChecked(c.situation.aggregate);
        select(c.situation.selected ? QList<int>{0} : QList<int>{});
        sgActiveProjectSet = c.situation.projectSet ? "Gruppe" : "";
        c.command(window());
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        // messages() leaves out questions and the copy/move window, so the size catches one of
        // those shown beside the refusal.
        EXPECT_EQ(shown.size(), 1) << c.name;
        EXPECT_EQ(bookingsOf("Teilprojekt1"), bookings) << c.name;
    }
}

// Past the refusals each command asks its own question; "Abbrechen" changes nothing.
TEST_F(MainWindowOperations, CommandsAskTheirQuestion) {
    struct Case {
        Command command;
        const char* title;
        const char* mode;
    };
    const QList<Case> cases{
        {[](frmMainMenu& w) { w.DeleteInProgramLog(); }, "Wollen Sie wirklich löschen?",
         "DeleteInProgramLog"},
        {[](frmMainMenu& w) { w.SwitchCostToExchange(); },
         "Wollen Sie wirklich den Buchungstyp ändern?", "SwitchCostToExchange"},
        {[](frmMainMenu& w) { w.ReCalcMWSt(true); }, "Mehrwertsteuer ausbuchen?", "RemoveMWSt"},
        {[](frmMainMenu& w) { w.ReCalcMWSt(false); }, "Mehrwertsteuer einbuchen?", "AddMWSt"},
        {[](frmMainMenu& w) { w.DeleteAllProgramsInActionLog(); },
         "Alle Programme/Dokumente löschen", "DeleteAllPrograms"},
    };
    // One selection serves every case: forget() clears just the records, and a cancelled command
    // is expected to leave the booking alone.
    select({1});
    const qint64 key = keyOf(1);
    const QVariant amount = stored(key, "dAmount");
    const int bookings = bookingsOf("Teilprojekt1");
    for (const Case& c : cases) {
        forget();
        c.command(window());
        ASSERT_EQ(shown.size(), 1) << c.mode;
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].mode, c.mode);
        EXPECT_TRUE(shown[0].parameter.isEmpty()) << c.mode;
    }
    // The count would show a deletion; the amount of the selected row would show a switch or a VAT
    // change.
    EXPECT_EQ(bookingsOf("Teilprojekt1"), bookings);
    EXPECT_EQ(stored(key, "dAmount"), amount);
}

// A program already among the project's rates is offered for editing under its own name.
TEST_F(MainWindowOperations, AProgramAlreadyPricedIsOfferedForEditing) {
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES "
                 "(900, 2, 'Finder - Demo', 60)");
    int row = 0;
    // The search ends at ListCount when the name is absent, and the assertion below then stops the
    // test before a row that does not exist is selected.
    while (row < list().ListCount() && list().Cell(row, 0) != "Finder - Demo")
        ++row;
    ASSERT_LT(row, list().ListCount());
    select({row});
    window().AddProgramInPrefs();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].mode, "Edit");
    EXPECT_EQ(shown[0].parameter, "Finder - Demo");
    EXPECT_EQ(shown[0].title, "Programm / Dokument bereits vorhanden!");
}

// Delete asks, a second key in a row only clears the guard, the third asks again; without a
// selected row keys do nothing at all.
TEST_F(MainWindowOperations, TheDeleteKeyAsksEverySecondPress) {
    const QString del(QChar(127));
    window().Event_KeyDown(del);
    EXPECT_TRUE(shown.isEmpty());
    select({0});
    // Press 1 asks and sets the guard, press 2 clears it, press 3 asks again: two questions from
    // three presses, each returning false.
    for (int press = 1; press <= 3; ++press)
        EXPECT_FALSE(window().Event_KeyDown(del));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].mode, "DeleteInProgramLog");
    // Return opens the row; a Delete right after it only clears the guard.
    forget();
    // The third press left the guard set; the x uses it up, so that Return starts from a clear
    // guard and sets it itself.
    window().Event_KeyDown("x");
    window().Event_KeyDown(QString(QChar(13)));
    window().Event_KeyDown(del);
    EXPECT_TRUE(shown.isEmpty());
    // In the cumulated view Delete refuses and leaves the guard clear.
    window().chkAggregate->setChecked(true);
    window().Event_KeyDown(del);
    window().chkAggregate->setChecked(false);
    window().Event_KeyDown(del);
    // The refusal counts as a message, the question does not because it has a mode, so the last
    // press is checked through shown.
    EXPECT_EQ(messages(), QStringList{kNoDeleteInAggregate});
    EXPECT_EQ(shown.last().mode, "DeleteInProgramLog");
}

// Goes through Qt's event path instead of calling Event_KeyDown; a row is selected because without
// one the key does nothing.
TEST_F(MainWindowOperations, AKeyPressOnTheListReachesTheWindow) {
    select({0});
    window().lstPrograms->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers at once, so the event may live on the stack and the question is recorded
    // when the call returns.
    QApplication::sendEvent(window().lstPrograms, &press);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].mode, "DeleteInProgramLog");
}

// The new booking starts at the clock's now, in an editor that does not hold the main window;
// with automatic recording the activity window opens instead.
TEST_F(MainWindowOperations, NewBookingsOpenTheEditorAtNow) {
    // A failed ASSERT leaves just this lambda, not the test, and needs its void return.
    const auto opened = [](const QString& time) {
        ASSERT_TRUE(frmEditData::exists());
        const frmEditData& editor = frmEditData::instance();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.isModal());
        EXPECT_EQ(editor.windowTitle(), "Buchung hinzufügen");
        EXPECT_EQ(editor.bookingText(), "");
        EXPECT_EQ(editor.txtStartDate->text(), "09.03.2026");
        EXPECT_EQ(editor.txtStartTime->text(), "10:15:07 Uhr");
        EXPECT_EQ(editor.txtEndTime->text(), "10:15:07 Uhr");
        EXPECT_EQ(editor.txtTime->text(), time);
        EXPECT_FALSE(editor.bTextChanged);
    };
    window().AddActions();
    // AddActions fills the duration with zeros; AddAction leaves it empty.
    opened("00:00:00");
    window().AddAction();
    opened("");
    // The editor has to be gone first, or exists() would still report the one opened above.
    CloseEditData();
    bgAutomaticTime = true;
    window().AddAction();
    EXPECT_FALSE(frmEditData::exists());
}

TEST_F(MainWindowOperations, TheContextMenuHoldsItsRowsAndSeparators) {
    window().BuildContextMenu();
    QStringList rows;
    // Separators become "-", so the comparison covers their positions as well as the texts.
    for (QAction* a : window().conActionMarker->actions())
        rows << (a->isSeparator() ? "-" : a->text());
    const QStringList fixed{"Tätigkeiten bzw. Buchungen manuell erfassen",
                            "Tätigkeiten kalkulieren bzw. verändern",
                            "Tätigkeiten zurücksetzen",
                            "-",
                            "Programm in Stundensätze aufnehmen",
                            "Bewegen/kopieren",
                            "Kosten<->Erträge",
                            "Mehrwertsteuer einbuchen",
                            "Mehrwertsteuer ausbuchen",
                            "-",
                            "Löschen",
                            "Alle Programme/Dokumente aus diesem Projekt löschen",
                            "-",
                            "Letzte Aktion im Aktionslog zurücknehmen"};
    EXPECT_EQ(rows, fixed);
    // The changed option shows once the menu is built again. The 14 rows become 15, whereas adding
    // to the old rows would give 29.
    SaveOption(0, "AutomaticTime", "Null", "-1", "Null");
    window().BuildContextMenu();
    EXPECT_EQ(window().conActionMarker->actions().first()->text(),
              "Tätigkeit zu den letzten Programmen/Dokumenten hinterlegen");
    EXPECT_EQ(window().conActionMarker->actions().size(), fixed.size() + 1);
}

TEST_F(MainWindowOperations, TheCostButtonRefusesInASetAndWithoutAProject) {
    sgActiveProject.clear();
    // The set name is still empty from SetUp, so this click meets only the missing project.
    window().cmdAddCosts->click();
    // The set's message comes first, even with a project name left.
    sgActiveProject = "Teilprojekt1";
    sgActiveProjectSet = "Gruppe";
    window().cmdAddCosts->click();
    EXPECT_EQ(messages(),
              (QStringList{"Sie haben kein Projekt ausgewählt! Sie können also keine Kosten "
                           "erfassen!!!",
                           "In einer Projektgruppe können keine Kosten erfaßt werden!"}));
    EXPECT_FALSE(seams.contains("mdlMain.ShowAddCosts"));
}
