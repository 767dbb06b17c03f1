#include "app/App.h"

#include "booking/mdlMain_bookingwindows.h"
#include "exchange/mdlMain_exchange.h"
#include "plugins/mdlMain_plugins.h"

// Commands of the export, import and plug-in items. The first flag of an export selects the
// KV-Horacounter variant, the second the Windows variant; with neither the Macintosh variant is
// written.

bool App::_mnuExportToExcel_Action() {
    mdlMain::ExportActualView(QStringLiteral("Excel"), false, false);
    return false;
}

bool App::_mnuExportHoracounter_Action() {
    mdlMain::ExportActualView(QStringLiteral("Excel"), true, false);
    return false;
}

bool App::_mnuExportKVHT_Action() {
    mdlMain::ExportActualView(QStringLiteral("Excel"), false, true);
    return false;
}

bool App::_mnuExportToICS_Action() {
    mdlMain::ExportActualView(QStringLiteral("ICS"), false, false);
    return false;
}

bool App::_mnuExportAll_Action() {
    mdlMain::ExportAllProjects(false, false);
    return false;
}

bool App::_mnuExportCompleteHoracounter_Action() {
    mdlMain::ExportAllProjects(true, false);
    return false;
}

bool App::_mnuExportKVHTComplete_Action() {
    mdlMain::ExportAllProjects(false, true);
    return false;
}

bool App::_mnuImportData_Action() {
    mdlMain::ShowImport();
    return false;
}

bool App::_mnuKVHTConvert_Action() {
    mdlMain::ShowKVHTConvert();
    return false;
}

bool App::_mnuAddEntrys_Action() {
    mdlMain::ShowAddEntrys();
    return false;
}

bool App::_mnuPlugIn_Action(int index) {
    mdlMain::LaunchPlugIn(index);
    return false;
}
