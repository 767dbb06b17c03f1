#include "confirm/OperationsSupport.h"

#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "calc/frmCalculateActions.h"
#include "fw/Canvas.h"
#include "prices/frmProgs.h"
#include "report/authoring/frmReports.h"
#include "settings/frmOptionsDialog.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace mdlMain;

// The main window's commands that reach the settings, the password and the reports.
namespace {

const QString kNoProject = "Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!";

} // namespace

// Every row of the menu, chosen with a project active and a booking selected, reaches exactly
// its command; without an active project the project-wide rows refuse.
TEST_F(MainWindowOperations, EveryContextMenuRowReachesItsCommand) {
    SaveOption(0, "AutomaticTime", "Null", "-1", "Null");
    SaveOption(2, "CalcWithTimes", "Null", "-1", "Null");
    window().BuildContextMenu();
    struct Case {
        const char* caption;
        QString reached; // the question's mode, the window's title or the seam
        bool needsProject;
    };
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
    for (const bool withProject : {true, false}) {
        sgActiveProject = withProject ? "Teilprojekt1" : "";
        for (const Case& c : cases) {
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

// The buttons that open a window behind the access password ask for it instead.
TEST_F(MainWindowOperations, ThePasswordGuardsEveryOpenerOfRatesCalculationAndSettings) {
    SaveOption(0, "Password", "geheim", "Null", "Null");
    SaveOption(0, "SilentMode", "Null", "-1", "Null");
    select({0});
    emit window().canProgs->MouseDown(1, 1);
    emit window().canOptions->MouseDown(1, 1);
    window().AddProgramInPrefs();
    window().conActionMarker_Action("Tätigkeiten kalkulieren bzw. verändern");
    EXPECT_EQ(seams,
              (QStringList{"frmPassword.Show(Programs)", "frmPassword.Show(Options)",
                           "frmPassword.Show(Programs)", "frmPassword.Show(CalculateActions)"}));
    EXPECT_TRUE(shown.isEmpty());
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
    const auto mouseDown = [](fw::Canvas* frmMainMenu::*canvas) {
        return [canvas](frmMainMenu& w) { emit(w.*canvas)->MouseDown(1, 1); };
    };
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
    window().chkViewCosts->setChecked(true);
    emit window().canPrint->MouseDown(1, 1);
    EXPECT_TRUE(messages().isEmpty());
}
