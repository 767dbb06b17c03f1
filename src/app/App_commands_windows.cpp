#include "app/App.h"

#include "addresses/mdlMain_addresswindows.h"
#include "app/frmAboutKV.h"
#include "archive/mdlMain_archive.h"
#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "db/mdlMain_options.h"
#include "fw/Modal.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "mainwindow/mdlMain_windows.h"
#include "plugins/frmStartInfo.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/mdlMain_navigator.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QAction>

#include <QStringList>

// Commands of the Fenster menu, its run-time window entries and the maker's about window.

namespace {

void storeWanted(const char* option) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                        QStringLiteral("-1"), QStringLiteral("Null"));
}

// The maker's self-description: five paragraphs, separated by two carriage returns.
QString makerText() {
    return QStringList{
        QStringLiteral("Korvane wurde 2003 gegründet und entwickelt Software für macOS, Windows, "
                       "Linux und mobile Geräte."),
        QStringLiteral("Wir portieren bestehende Anwendungen auf weitere Plattformen und "
                       "entwickeln plattformübergreifend aus einer gemeinsamen Quelle."),
        QStringLiteral("Neben eigenen Produkten entstehen Lösungen nach Maß; unsere Produkte zur "
                       "Zeiterfassung und Abrechnung passen wir gern an Ihre Abläufe an."),
        QStringLiteral("In IT-Projekten unterstützen wir Sie von der Konzeption über die "
                       "Datenbankentwicklung und die Migration bis zum Coaching Ihres Teams."),
        QStringLiteral("Sprechen Sie uns an: Wir freuen uns auf Ihre Nachricht."),
    }
        .join(QStringLiteral("\r\r"));
}

void showStartInfo() {
    frmStartInfo& window = frmStartInfo::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// The check mark and the option come first: the two calls read them.
bool App::_mnuProjectSwitcher_Action() {
    mnuProjectSwitcher()->setChecked(true);
    storeWanted("ShowProjectSwitch");
    mdlMain::ShowProjectSwitcher(false);
    mdlMain::FillProjectSwitcher();
    return false;
}

bool App::_mnuMainWindow_Action() {
    storeWanted("ShowMainWindow");
    mdlMain::ShowMainWindow(false);
    return false;
}

bool App::_mnuWindowsToOriginialSize_Action() {
    mdlMain::ShowMainWindow(true);
    mdlMain::ShowControlWindow(true);
    mdlMain::ShowProjectSwitcher(true);
    return false;
}

bool App::_mnuAboutKV_Action() {
    frmAboutKV& window = frmAboutKV::instance();
    window.sText = makerText();
    fw::Modal::exec(window);
    return false;
}

bool App::_mnuAddCosts_Action() {
    mdlMain::ShowAddCosts();
    return false;
}

bool App::_mnuAddCosts2_Action() {
    mdlMain::ShowAddCosts();
    return false;
}

// While the report editor is open the item saves its report (it shares the shortcut of "Preise",
// which does the same). Otherwise the project settings open behind the access password, as from
// every other opener.
bool App::_mnuBudget_Action() {
    mdlMain::ShowBudget();
    return false;
}

bool App::_mnuBudget2_Action() {
    mdlMain::ShowBudget();
    return false;
}

bool App::_mnuInfo_Action() {
    mdlMain::ShowInfo();
    return false;
}

bool App::_mnuArchive_Action() {
    mnuArchive()->setChecked(true);
    mdlMain::ShowArchive();
    return false;
}

bool App::_mnuProgs_Action() {
    mnuProgs()->setChecked(true);
    if (reportEditorOpen()) {
        mdlMain::SaveReportInEditor();
        return false;
    }
    mdlMain::ShowProgs();
    return false;
}

// Shows the control window as it is; its button and place stay.
bool App::_mnuControlWindow_Action() {
    mnuControlWindow()->setChecked(true);
    storeWanted("ShowControlWindow");
    frmControlWindow& window = frmControlWindow::instance();
    window.show();
    window.raise();
    return false;
}

bool App::_mnuNews_Action() {
    showStartInfo();
    return false;
}

bool App::_mnu_Startinformationen_Action() {
    showStartInfo();
    return true;
}

bool App::_mnu_Adressen_pflegen_Action() {
    mdlMain::ShowAddress();
    return true;
}

bool App::_mnu_Adressen_bearbeiten_Action() {
    mdlMain::ShowAddress();
    return true;
}

bool App::_mnu_Adresse_bearbeiten_Action() {
    mdlMain::ShowEditAddress();
    return true;
}

bool App::_mnu_Bericht_bearbeiten_Action() {
    mdlMain::ShowReportEditor();
    return true;
}

bool App::_mnu_Vorschau_auf_die_letzte_Seite_Action() {
    mdlMain::ShowReportPreview();
    return true;
}
