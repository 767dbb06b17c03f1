/*
 * Drives the main window the way a user would, through context menu rows, buttons and toolbar
 * pictures, and checks where each trigger ends up. The tests walk tables that pair a trigger with
 * a predicate; the predicate looks at the window singletons, at the recorded dialogs and messages,
 * or at the names collected in `seams`. In the menu and toolbar tests a row is selected and
 * forget() called before each trigger, so that a result is credited to the right command. Cases
 * share one fixture and its open windows, so their order and the closing done inside the
 * predicates matter.
 */
#include "confirm/OperationsSupport.h"

#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "calc/frmCalculateActions.h"
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "fw/Canvas.h"
#include "prices/frmProgs.h"
#include "report/authoring/frmReports.h"
#include "settings/frmOptionsDialog.h"
#include "settings/frmPassword.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace mdlMain;

// The main window's commands that reach the settings, the password and the reports.
namespace {

// Compared below as the whole message list, so a refused row must give this message once and
// nothing besides.
const QString kNoProject = "Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!";

} // namespace

// Every row of the menu, chosen with a project active and a booking selected, reaches exactly
// its command; without an active project the project-wide rows refuse.
TEST_F(MainWindowOperations, EveryContextMenuRowReachesItsCommand) {
    SaveOption(0, "AutomaticTime", "Null", "-1", "Null");
    // Starts at -1 so that the reset row has something to change: it must bring the option to 0,
    // and the undo row back to -1.
    SaveOption(2, "CalcWithTimes", "Null", "-1", "Null");
    window().BuildContextMenu();
    struct Case {
        const char* caption;
        QString reached; // the question's mode, the window's title or the seam
        // False means the row must reach its command in both passes; true means it is refused when
        // no project is active.
        bool needsProject;
    };
    // The undo row has to stay behind the reset row. The option also starts at -1, so an undo run
    // first would pass its check without having taken anything back.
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
    // The special words are tested first; any other text is looked up among the recorded modes and
    // titles, then in `seams`. The check also tidies up: it hides the calculation window and
    // closes the editor. Two rows in succession expect the editor, and the second would otherwise
    // pass on the window the first one left.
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
        if (what == u"rates") // no question, no message: the rate editor is the prices' own
            return shown.isEmpty() && seams.isEmpty();
        if (what == u"undo") // the last step was the reset: its undo puts the option back
            return LoadOptionInteger(2, "CalcWithTimes") == -1;
        for (const Shown& s : shown)
            if (s.mode == what || s.title == what)
                return true;
        return seams.contains(what);
    };
    // The pass with a project has to come first: the other never refills the list and selects row
    // 0 of what the first pass left there.
    for (const bool withProject : {true, false}) {
        sgActiveProject = withProject ? "Teilprojekt1" : "";
        for (const Case& c : cases) {
            // Without a project the reset row is refused, so this pass has no new reset to undo,
            // and the option would read -1 whether or not the row worked.
            if (c.caption == QString("Letzte Aktion im Aktionslog zurücknehmen") && !withProject)
                continue;
            // The rows stay listed when the project goes: the commands still find a booking.
            if (withProject)
                refill();
            // Selecting comes before forget(), so anything recorded while the list is refilled or
            // the row selected does not count as the command's result.
            select({0});
            forget();
            QAction* row = nullptr;
            // The match is on the full text, so a changed caption or an added "&" mnemonic leaves
            // `row` null and ends the test at the assertion.
            for (QAction* a : window().conActionMarker->actions())
                if (a->text() == c.caption)
                    row = a;
            ASSERT_NE(row, nullptr) << c.caption;
            row->trigger();
            if (withProject || !c.needsProject)
                EXPECT_TRUE(reached(c.reached))
                    << c.caption << " " << seams.join('|').toStdString();
            else
                EXPECT_EQ(messages(), QStringList{kNoProject}) << c.caption;
        }
    }
}

// The buttons that open a window behind the access password ask for it instead; the right one
// opens the window.
TEST_F(MainWindowOperations, ThePasswordGuardsEveryOpenerOfRatesCalculationAndSettings) {
    PasswordHash::setLimits(1, 8192);
    // The loop types this same text into each password window.
    ASSERT_TRUE(AccessPassword::Store("geheim"));
    SaveOption(0, "SilentMode", "Null", "-1", "Null");
    select({0});
    struct Case {
        const char* opener;
        std::function<void(frmMainMenu&)> open;
        const char* mode;
        std::function<bool()> opened; // and closes it
    };
    // Builds a predicate that tells whether a window exists and, if so, removes it. The inner
    // lambda copies both callables, because the parameters are gone by the time it runs.
    const auto closing = [](auto exists, auto close) {
        return [=] {
            const bool open = exists();
            if (open)
                close();
            return open;
        };
    };
    // Used by two cases. Deleting the window makes exists() false again, which the second of them
    // needs for its check that nothing opens before the password is given.
    const auto programs = closing(&frmProgs::exists, [] { delete &frmProgs::instance(); });
    const Case cases[] = {
        {"canProgs", [](frmMainMenu& w) { emit w.canProgs->MouseDown(1, 1); }, "Programs",
         programs},
        {"canOptions", [](frmMainMenu& w) { emit w.canOptions->MouseDown(1, 1); }, "Options",
         closing(&frmOptionsDialog::exists, [] { delete &frmOptionsDialog::instance(); })},
        {"AddProgramInPrefs", [](frmMainMenu& w) { w.AddProgramInPrefs(); }, "Programs", programs},
        {"calculation",
         [](frmMainMenu& w) { w.conActionMarker_Action("Tätigkeiten kalkulieren bzw. verändern"); },
         "CalculateActions",
         closing(&frmCalculateActions::exists, [] { delete &frmCalculateActions::instance(); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        c.open(window());
        ASSERT_TRUE(frmPassword::exists());
        EXPECT_EQ(frmPassword::instance().sMode, c.mode);
        // Here the predicate must find no window, so it closes nothing; after the right password
        // the same call returns true and deletes the window.
        EXPECT_FALSE(c.opened());
        frmPassword::instance().txtPassword->setText("geheim");
        frmPassword::instance().cmdOk->click();
        EXPECT_FALSE(frmPassword::exists());
        EXPECT_TRUE(c.opened());
    }
    EXPECT_TRUE(shown.isEmpty());
    // Delivers pending deferred deletions, so objects handed to deleteLater() during the loop are
    // gone before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowOperations, EveryToolbarPictureAndButtonReachesItsCommand) {
    struct Case {
        const char* name;
        std::function<void(frmMainMenu&)> click;
        std::function<bool(MainWindowOperations&)> reached;
    };
    const auto seam = [](const char* name) {
        return [name](MainWindowOperations& t) { return t.seams.contains(name); };
    };
    // Takes a pointer to member, so the canvas is looked up in the window only when the case runs.
    // The parentheses around `w.*canvas` are needed because `->` binds tighter than `.*`.
    const auto mouseDown = [](fw::Canvas* frmMainMenu::*canvas) {
        return [canvas](frmMainMenu& w) { emit(w.*canvas)->MouseDown(1, 1); };
    };
    // The first case leaves the name window open and the second reads its mode, which changes from
    // "ProjectName" to "ProjectSet" only if the second click arrived.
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
        {"canOptions", mouseDown(&frmMainMenu::canOptions),
         [](MainWindowOperations&) {
             // Visibility is read before the window is closed; closing it keeps it from standing
             // open during the cases that follow.
             const bool shown =
                 frmOptionsDialog::exists() && frmOptionsDialog::instance().isVisible();
             if (frmOptionsDialog::exists())
                 frmOptionsDialog::instance().close();
             return shown;
         }},
        {"canPrint", mouseDown(&frmMainMenu::canPrint),
         [](MainWindowOperations& t) {
             const bool shown = frmReports::exists() && frmReports::instance().isVisible();
             if (frmReports::exists())
                 frmReports::instance().close();
             // With no kind shown, printing must both open the report window and give exactly one
             // hint.
             return shown && t.messages().size() == 1 &&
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
        forget();
        c.click(window());
        EXPECT_TRUE(c.reached(*this)) << c.name << " " << seams.join('|').toStdString();
    }
    // Printing with a kind shown gives no hint.
    forget();
    // The box is ticked after forget(), so a message caused by the ticking itself would fail the
    // check too.
    window().chkViewCosts->setChecked(true);
    emit window().canPrint->MouseDown(1, 1);
    EXPECT_TRUE(messages().isEmpty());
}
