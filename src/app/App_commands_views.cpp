#include "app/App.h"

#include "addresses/mdlMain_addresswindows.h"
#include "common/mdlMain_menus.h"
#include "prices/mdlMain_priceswindows.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/mdlMain_settings.h"

// Commands that open the settings, the prices, the address book and the report editor, and the
// commands on the main window's view.

bool App::reportEditorOpen() {
    return mdlMain::IsWindowsOpen(QStringLiteral("mnu_Bericht_bearbeiten"));
}

bool App::_mnuOptions_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Einstellungen")))
        mdlMain::CloseOptionsDialog();
    else
        mdlMain::ShowOptionsDialog();
    return false;
}

bool App::_mnuAddress_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Adressen pflegen")))
        mdlMain::CloseAddress();
    else
        mdlMain::OpenAddressBook();
    return false;
}

bool App::_mnuEditReport_Action() {
    if (reportEditorOpen())
        mdlMain::CloseReportEditor();
    else
        mdlMain::ShowReportEditor();
    return false;
}

// While the report editor is open the item saves its report; otherwise the prices open behind
// the access password.
bool App::_mnuPrograms_Action() {
    if (reportEditorOpen()) {
        mdlMain::SaveReportInEditor();
        return false;
    }
    if (mdlMain::PasswordLetsThrough(QStringLiteral("Programs")))
        mdlMain::ShowProgs();
    return false;
}
