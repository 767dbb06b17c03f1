#include "app/App.h"

#include "booking/mdlMain_newbooking.h"
#include "calc/mdlMain_calcwindows.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/mdlMain_settings.h"

// Commands on activities, the list's bookings, prices, VAT and the rollback.

namespace {

// No active project (also while a set is active): the message, and the command does nothing.
bool projectActive() {
    if (!mdlMain::sgActiveProject.isEmpty())
        return true;
    mdlMain::MsgBox(true,
                    QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"),
                    QString(), QStringLiteral("KV-Horatally"));
    return false;
}

bool noProjectSetActive() {
    if (mdlMain::sgActiveProjectSet.isEmpty())
        return true;
    mdlMain::MsgBox(true, QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"),
                    QString(), QStringLiteral("KV-Horatally"));
    return false;
}

} // namespace

// With the activity template window in front the activity is recorded all the same: the main
// window's operation brings that window forward.
bool App::_mnuAddAction_Action() {
    if (!projectActive())
        return false;
    frmMainMenu::instance().AddAction();
    return false;
}

// The booking editor open on an existing booking closes (unsaved changes offered for saving);
// otherwise it opens for a new booking.
bool App::_mnuAddActions_Action() {
    if (!projectActive())
        return false;
    if (mdlMain::IsWindowsOpen(QStringLiteral("Buchung ändern")))
        mdlMain::CloseEditDataAsking();
    else
        frmMainMenu::instance().AddActions();
    return false;
}

// No project check: with nothing active the window opens all the same, behind the password
// that guards the rates.
bool App::_mnuCalculateActions_Action() {
    if (!noProjectSetActive())
        return false;
    if (mdlMain::IsWindowsOpen(QStringLiteral("Tätigkeiten beeinflussen")))
        mdlMain::CloseCalculateActions();
    else if (mdlMain::PasswordLetsThrough(QStringLiteral("CalculateActions")))
        mdlMain::ShowCalculateActions();
    return false;
}

bool App::_mnuReCalcActions_Action() {
    if (!projectActive())
        return false;
    frmMainMenu::instance().ReCalcActions();
    return false;
}

// The window test comes before the project check.
bool App::_mnuAddProgramInPrefs_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Programm bearbeiten"))) {
        mdlMain::CloseEditProg();
        return false;
    }
    if (!projectActive())
        return false;
    frmMainMenu::instance().AddProgramInPrefs();
    return false;
}

bool App::_mnuCopyMoveProgram_Action() {
    frmMainMenu::instance().CopyMove();
    return false;
}

bool App::_mnuSwitchCostsToExchange_Action() {
    frmMainMenu::instance().SwitchCostToExchange();
    return false;
}

bool App::_mnuDeleteProgram_Action() {
    frmMainMenu::instance().DeleteInProgramLog();
    return false;
}

bool App::_mnuDeleteAllPrograms_Action() {
    frmMainMenu::instance().DeleteAllProgramsInActionLog();
    return false;
}

bool App::_mnuAddMWSt_Action() {
    if (!projectActive())
        return false;
    frmMainMenu::instance().ReCalcMWSt(false);
    return false;
}

bool App::_mnuRemoveMWSt_Action() {
    if (!projectActive())
        return false;
    frmMainMenu::instance().ReCalcMWSt(true);
    return false;
}

bool App::_mnuRollback_Action() {
    if (reportEditorOpen())
        mdlMain::RollbackInReportEditor();
    else
        frmMainMenu::instance().Rollback();
    return false;
}
