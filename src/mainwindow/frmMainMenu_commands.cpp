#include "mainwindow/frmMainMenu.h"

#include "booking/mdlMain_editdata.h"
#include "calc/mdlMain_activitywindow.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Seam.h"

// The commands on the list's bookings are not built yet: each call is only logged.

// While the program records by itself an activity is taken from the recorded program time.
void frmMainMenu::AddAction() {
    if (mdlMain::bgAutomaticTime)
        mdlMain::ShowTemplateWindow();
    else
        mdlMain::OpenEditDataForNewBooking(false);
}

void frmMainMenu::AddActions() {
    mdlMain::OpenEditDataForNewBooking(true);
}

void frmMainMenu::ReCalcActions() {
    fw::seamReached(QStringLiteral("frmMainMenu.ReCalcActions"));
}

void frmMainMenu::AddProgramInPrefs() {
    fw::seamReached(QStringLiteral("frmMainMenu.AddProgramInPrefs"));
}

void frmMainMenu::CopyMove() {
    fw::seamReached(QStringLiteral("frmMainMenu.CopyMove"));
}

void frmMainMenu::SwitchCostToExchange() {
    fw::seamReached(QStringLiteral("frmMainMenu.SwitchCostToExchange"));
}

void frmMainMenu::DeleteInProgramLog() {
    fw::seamReached(QStringLiteral("frmMainMenu.DeleteInProgramLog"));
}

void frmMainMenu::DeleteAllProgramsInActionLog() {
    fw::seamReached(QStringLiteral("frmMainMenu.DeleteAllProgramsInActionLog"));
}

void frmMainMenu::ReCalcMWSt(bool remove) {
    fw::seamReached(QStringLiteral("frmMainMenu.ReCalcMWSt(%1)")
                        .arg(remove ? QStringLiteral("True") : QStringLiteral("False")));
}

void frmMainMenu::Rollback() {
    fw::seamReached(QStringLiteral("frmMainMenu.Rollback"));
}
