/*
 * Runs the main window's commands directly, by key, from the context menu and from the toolbar,
 * and checks what each way leads to. The fixture keeps two records: shown holds the dialogs with
 * title, mode and parameter, and seams holds the names of openers noted there. messages() gives
 * the plain messages out of the dialogs, without the questions. forget() empties the records, so
 * tests call it before a step whose outcome they count. The active project and project set are
 * shared variables that tests set before a command runs.
 */
#include "mainwindow/OperationsSupport.h"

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

// The tests compare whole messages, so these texts must match the program's letter for letter.
const QString kNoBooking = "Sie haben keine Buchung gewählt! Bitte wählen Sie einen Buchung!";
const QString kNoChangeInAggregate = "Sie können keine Buchung in der kumulierten Anzeige ändern!";
const QString kNoDeleteInAggregate =
    "Sie können in der kumulierten Anzeige keine Einträge löschen! Bitte stellen Sie die Ansicht "
    "um!";
const QString kNotInSet = "In einer Projektgruppe ist dies nicht möglich!";
const QString kNoProject = "Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!";

using Command = std::function<void(frmMainMenu&)>;

// The state a command finds. The defaults describe the plain case, a selected row in the normal
// view without a project set, so a shorter initializer leaves the rest at that.
struct Situation {
    bool aggregate = false;
    bool selected = true;
    bool projectSet = false;
};

} // namespace

// Each command refuses with its own message, in its order of tests, and changes nothing.
TEST_F(MainWindowOperations, CommandsRefuseWhereTheyDoNotApply) {
    // Some cases break two conditions at once, and the expected message then shows which is tested
    // first. Delete with {true, false} is both cumulated and without a row and reports the
    // cumulated view; copy/move in the same state reports the missing row.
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
    // Counted once before the loop, so a booking lost in one case also fails the later ones.
    const int bookings = bookingsOf("Teilprojekt1");
    for (const Case& c : cases) {
        forget();
        // Each case sets the view, the selection and the set anew, so nothing carries over from
        // the case before.
        window().chkAggregate->setChecked(c.situation.aggregate);
        select(c.situation.selected ? QList<int>{0} : QList<int>{});
        sgActiveProjectSet = c.situation.projectSet ? "Gruppe" : "";
        c.command(window());
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        // The message is the single dialog: no question follows a refusal.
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
    select({1});
    // Key and amount are taken before the commands run, as the two VAT questions could change the
    // amount without changing the number of bookings.
    const qint64 key = keyOf(1);
    const QVariant amount = stored(key, "dAmount");
    const int bookings = bookingsOf("Teilprojekt1");
    for (const Case& c : cases) {
        forget();
        c.command(window());
        // Stops here when there is no dialog, since the next lines read shown[0].
        ASSERT_EQ(shown.size(), 1) << c.mode;
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].mode, c.mode);
        EXPECT_TRUE(shown[0].parameter.isEmpty()) << c.mode;
    }
    EXPECT_EQ(bookingsOf("Teilprojekt1"), bookings);
    EXPECT_EQ(stored(key, "dAmount"), amount);
}

// A program already among the project's rates is offered for editing under its own name.
TEST_F(MainWindowOperations, AProgramAlreadyPricedIsOfferedForEditing) {
    // The rate carries the same name that column 0 of the list shows, which is what makes the
    // program count as already priced.
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES "
                 "(900, 2, 'Finder - Demo', 60)");
    // Searches by text, so the test does not depend on the order of the rows. Without a match row
    // ends at ListCount(), and the assertion below stops the test before it selects a row that
    // does not exist.
    int row = 0;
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
    // 127 is the ASCII delete character; Event_KeyDown takes keys as text, and 13 further down is
    // Return.
    const QString del(QChar(127));
    window().Event_KeyDown(del);
    EXPECT_TRUE(shown.isEmpty());
    select({0});
    for (int press = 1; press <= 3; ++press)
        EXPECT_FALSE(window().Event_KeyDown(del));
    // Presses one and three ask and press two just clears the guard, which makes two questions
    // from three presses.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].mode, "DeleteInProgramLog");
    // Return opens the row; a Delete right after it only clears the guard.
    forget();
    // The third press above left the guard set. This key uses it up, so that Return finds it
    // clear, opens the row and sets it again.
    window().Event_KeyDown("x");
    window().Event_KeyDown(QString(QChar(13)));
    window().Event_KeyDown(del);
    EXPECT_TRUE(shown.isEmpty());
    // In the cumulated view Delete refuses and leaves the guard clear.
    window().chkAggregate->setChecked(true);
    window().Event_KeyDown(del);
    window().chkAggregate->setChecked(false);
    // If the refusal had set the guard, this press would clear it and no question would come.
    window().Event_KeyDown(del);
    // shown also holds the question by now, but messages() lists the refusal alone.
    EXPECT_EQ(messages(), QStringList{kNoDeleteInAggregate});
    EXPECT_EQ(shown.last().mode, "DeleteInProgramLog");
}

TEST_F(MainWindowOperations, AKeyPressOnTheListReachesTheWindow) {
    select({0});
    window().lstPrograms->setFocus();
    // A real key event goes to the list widget here, where the test above calls the window's
    // handler directly. It covers the way from the list to the window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(window().lstPrograms, &press);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].mode, "DeleteInProgramLog");
}

// The new booking starts at the clock's now, in an editor that does not hold the main window;
// with automatic recording the activity window opens instead.
TEST_F(MainWindowOperations, NewBookingsOpenTheEditorAtNow) {
    // The assertion inside leaves just this lambda when it fails, and the test itself goes on. The
    // date and time expected here are the fixture's now.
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
    opened("00:00:00");
    // The editor from AddActions is still open. AddAction has to fill it afresh, which shows in
    // the duration: empty now, "00:00:00" before.
    window().AddAction();
    opened("");
    // Without closing it, the check at the end would find the editor opened above.
    CloseEditData();
    bgAutomaticTime = true;
    window().AddAction();
    EXPECT_FALSE(frmEditData::exists());
}

TEST_F(MainWindowOperations, TheContextMenuHoldsItsRowsAndSeparators) {
    window().BuildContextMenu();
    // Separators have no caption to compare, so they are written as "-" to fix their places among
    // the rows.
    QStringList rows;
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
    // The fourth argument is the number stored, and "Null" leaves the text empty. The menu reads
    // the option when it is built, hence the second build.
    SaveOption(0, "AutomaticTime", "Null", "-1", "Null");
    window().BuildContextMenu();
    EXPECT_EQ(window().conActionMarker->actions().first()->text(),
              "Tätigkeit zu den letzten Programmen/Dokumenten hinterlegen");
    // One row more than the 14 before, so 15: the second build replaces the menu. Appending would
    // give 29.
    EXPECT_EQ(window().conActionMarker->actions().size(), fixed.size() + 1);
}

// Every row of the menu, chosen with a project active and a booking selected, reaches exactly
// its command; without an active project the project-wide rows refuse.
TEST_F(MainWindowOperations, EveryContextMenuRowReachesItsCommand) {
    SaveOption(0, "AutomaticTime", "Null", "-1", "Null");
    // Set to -1 so that the reset has something to change: the reset row makes it 0, and the undo
    // row brings back -1.
    SaveOption(2, "CalcWithTimes", "Null", "-1", "Null");
    window().BuildContextMenu();
    struct Case {
        const char* caption;
        QString reached; // the question's mode, the window's title or the seam
        bool needsProject;
    };
    // The order matters. Undo takes back the last logged step, so it must come after the reset,
    // and no row between the two may write a step of its own.
    const QList<Case> cases{
        {"Tätigkeit zu den letzten Programmen/Dokumenten hinterlegen", "editor", true},
        {"Tätigkeiten bzw. Buchungen manuell erfassen", "editor", true},
        {"Tätigkeiten kalkulieren bzw. verändern", "calculation", true},
        {"Tätigkeiten zurücksetzen", "reset", true},
        {"Programm in Stundensätze aufnehmen", "rates", true},
        {"Bewegen/kopieren", "Bewegen/kopieren", false},
        {"Kosten<->Erträge", "SwitchCostToExchange", false},
        {"Mehrwertsteuer einbuchen", "AddMWSt", false},
        {"Mehrwertsteuer ausbuchen", "RemoveMWSt", false},
        {"Löschen", "DeleteInProgramLog", false},
        {"Alle Programme/Dokumente aus diesem Projekt löschen", "DeleteAllPrograms", true},
        {"Letzte Aktion im Aktionslog zurücknehmen", "undo", false},
    };
    // Tells whether a row got to its target, and also puts away the window it found. Two rows in
    // succession open the editor, and one left open would let the second pass without doing
    // anything.
    const auto reached = [this](const QString& what) {
        if (what == u"calculation") {
            const bool shownNow =
                frmCalculateActions::exists() && frmCalculateActions::instance().isVisible();
            if (shownNow)
                frmCalculateActions::instance().hide();
            return shownNow;
        }
        if (what == u"editor") {
            const bool opened = frmEditData::exists() && frmEditData::instance().isVisible();
            CloseEditData();
            return opened;
        }
        if (what == u"reset")
            return LoadOptionInteger(2, "CalcWithTimes") == 0;
        // Nothing may be recorded for this row, neither a dialog nor an opener.
        if (what == u"rates") // no question, no message: the rate editor is the prices' own
            return shown.isEmpty() && seams.isEmpty();
        if (what == u"undo") // the last step was the reset: its undo puts the option back
            return LoadOptionInteger(2, "CalcWithTimes") == -1;
        // The expected word may be a question's mode or a dialog's title; if no dialog matches,
        // the recorded openers decide.
        for (const Shown& s : shown)
            if (s.mode == what || s.title == what)
                return true;
        return seams.contains(what);
    };
    // The pass with a project comes first, because the second pass works on the rows that it
    // leaves in the list.
    for (const bool withProject : {true, false}) {
        sgActiveProject = withProject ? "Teilprojekt1" : "";
        for (const Case& c : cases) {
            // Without a project the reset refuses, and the option is already back at -1 from the
            // first pass, so the undo check would hold whether or not the row worked.
            if (c.caption == QString("Letzte Aktion im Aktionslog zurücknehmen") && !withProject)
                continue;
            // The rows stay listed when the project goes: the commands still find a booking.
            if (withProject)
                refill();
            select({0});
            forget();
            QAction* row = nullptr;
            for (QAction* a : window().conActionMarker->actions())
                if (a->text() == c.caption)
                    row = a;
            // A caption that is not in the menu ends the test before the null pointer is used.
            ASSERT_NE(row, nullptr) << c.caption;
            row->trigger();
            // With a project all 12 rows must arrive. Without one, six refuse with the same
            // message and five still arrive, undo being skipped.
            if (withProject || !c.needsProject)
                EXPECT_TRUE(reached(c.reached))
                    << c.caption << " " << seams.join('|').toStdString();
            else
                EXPECT_EQ(messages(), QStringList{kNoProject}) << c.caption;
        }
    }
}

// The buttons that open a window behind the access password ask for it instead.
TEST_F(MainWindowOperations, ThePasswordGuardsEveryOpenerOfRatesCalculationAndSettings) {
    SaveOption(0, "Password", "geheim", "Null", "Null");
    SaveOption(0, "SilentMode", "Null", "-1", "Null");
    select({0});
    // Raises the canvas's signal directly, without a mouse event, so the connected handler is what
    // is tested.
    emit window().canProgs->MouseDown(1, 1);
    emit window().canOptions->MouseDown(1, 1);
    window().AddProgramInPrefs();
    // The menu's handler works by caption, so it can be called without building the menu first.
    window().conActionMarker_Action("Tätigkeiten kalkulieren bzw. verändern");
    // The rates are listed twice because the toolbar picture and the command for adding a program
    // both lead to them.
    EXPECT_EQ(seams,
              (QStringList{"frmPassword.Show(Programs)", "frmPassword.Show(Options)",
                           "frmPassword.Show(Programs)", "frmPassword.Show(CalculateActions)"}));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MainWindowOperations, EveryToolbarPictureAndButtonReachesItsCommand) {
    // Pairs a click with a check of its outcome. The check receives the base fixture, so the
    // members read through it must be public: protected ones are reachable only through the test's
    // own class.
    struct Case {
        const char* name;
        std::function<void(frmMainMenu&)> click;
        std::function<bool(MainWindowOperations&)> reached;
    };
    const auto seam = [](const char* name) {
        return [name](MainWindowOperations& t) { return t.seams.contains(name); };
    };
    // Takes a pointer to member, so the table can name a canvas before there is a window; it is
    // resolved against the window passed to the click.
    const auto mouseDown = [](fw::Canvas* frmMainMenu::*canvas) {
        return [canvas](frmMainMenu& w) { emit(w.*canvas)->MouseDown(1, 1); };
    };
    // The case of the disabled canBackward still reaches its handler, since emitting a signal
    // ignores the enabled state. The handler itself must therefore do nothing, and the nine rows
    // stay.
    const QList<Case> cases{
        {"canNewProject", mouseDown(&frmMainMenu::canNewProject),
         [](MainWindowOperations&) {
             return frmNewProjName::exists() && frmNewProjName::instance().isVisible() &&
                    frmNewProjName::instance().sMode == "ProjectName";
         }},
        {"canNewProjectSet", mouseDown(&frmMainMenu::canNewProjectSet),
         [](MainWindowOperations&) { return frmNewProjName::instance().sMode == "ProjectSet"; }},
        {"canProgs", mouseDown(&frmMainMenu::canProgs),
         [](MainWindowOperations&) {
             return frmProgs::exists() && frmProgs::instance().isVisible();
         }},
        {"canDeleteProgram", mouseDown(&frmMainMenu::canDeleteProgram),
         [](MainWindowOperations& t) {
             return t.shown.size() == 1 && t.shown[0].mode == "DeleteInProgramLog";
         }},
        {"canFilter", mouseDown(&frmMainMenu::canFilter),
         [](MainWindowOperations&) { return frmFilter::instance().isVisible(); }},
        {"canBackward (disabled)", mouseDown(&frmMainMenu::canBackward),
         [](MainWindowOperations& t) { return t.shown.isEmpty() && t.list().ListCount() == 9; }},
        {"canOptions", mouseDown(&frmMainMenu::canOptions), seam("frmOptionsDialog.Show")},
        {"canPrint", mouseDown(&frmMainMenu::canPrint),
         [](MainWindowOperations& t) {
             // The hint does not hold printing up: the report window is opened as well.
             return t.seams.contains("frmReports.Show") && t.messages().size() == 1 &&
                    t.messages()[0].startsWith("Hinweis: Beim Drucken");
         }},
        {"canHelp", mouseDown(&frmMainMenu::canHelp), seam("mdlMain.ShowHelp")},
        {"cmdAddCosts", [](frmMainMenu& w) { w.cmdAddCosts->click(); },
         seam("mdlMain.ShowAddCosts")},
        {"cmdBudget", [](frmMainMenu& w) { w.cmdBudget->click(); }, seam("mdlMain.ShowBudget")},
        {"cmdInfo", [](frmMainMenu& w) { w.cmdInfo->click(); }, seam("mdlMain.ShowInfo")},
        {"cmdUpdate", [](frmMainMenu& w) { w.cmdUpdate->click(); }, seam("frmUpdateWindow.Show")},
    };
    for (const Case& c : cases) {
        select({0});
        // Comes after the selection, so the checks see just what the click recorded.
        forget();
        c.click(window());
        EXPECT_TRUE(c.reached(*this)) << c.name << " " << seams.join('|').toStdString();
    }
    // Printing with a kind shown gives no hint.
    forget();
    // Ticked after the loop, because the print case there expects the hint that appears while no
    // kind is shown.
    window().chkViewCosts->setChecked(true);
    emit window().canPrint->MouseDown(1, 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowOperations, TheCostButtonRefusesInASetAndWithoutAProject) {
    // The records are not emptied between the two clicks, so both messages are compared together
    // and in order.
    sgActiveProject.clear();
    window().cmdAddCosts->click();
    // The set's message comes first, even with a project name left.
    sgActiveProject = "Teilprojekt1";
    sgActiveProjectSet = "Gruppe";
    window().cmdAddCosts->click();
    EXPECT_EQ(messages(),
              (QStringList{"Sie haben kein Projekt ausgewählt! Sie können also keine Kosten "
                           "erfassen!!!",
                           "In einer Projektgruppe können keine Kosten erfaßt werden!"}));
    // Neither click may get as far as the costs window.
    EXPECT_FALSE(seams.contains("mdlMain.ShowAddCosts"));
}
