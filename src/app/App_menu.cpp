/*
 * Connects the application's menu to the App methods that carry out its commands. One registration
 * pass pairs item names with member functions, and choosing an item then runs the paired method,
 * which checks its own preconditions and hands the work to a window or to mdlMain. The commands
 * share state through mdlMain and the window singletons, not through arguments; the plug-in entry
 * alone receives an index. The result does not tell whether a command acted: the six handlers
 * prefixed mnu_ return true, the others false, even after doing their work.
 */
#include "app/App.h"

#include "app/frmAbout.h"
#include "fw/Modal.h"

// Menu commands. Each is bound to the item of its name; a command whose window or operation is
// not part of the program yet reports that it handled nothing.

void App::_ApplicationAddMenuHandlers() {
    // The compiler checks the method pointer but not the string, so a renamed item has to be
    // changed here by hand.
    bind("mnuProjectSwitcher", &App::_mnuProjectSwitcher_Action);
    bind("mnuMainWindow", &App::_mnuMainWindow_Action);
    bind("mnuAddCosts", &App::_mnuAddCosts_Action);
    bind("mnuBudget", &App::_mnuBudget_Action);
    bind("mnuProgs", &App::_mnuProgs_Action);
    bind("mnuArchive", &App::_mnuArchive_Action);
    bind("mnuExportToExcel", &App::_mnuExportToExcel_Action);
    bind("mnuAbout", &App::_mnuAbout_Action);
    bind("mnuAboutKV", &App::_mnuAboutKV_Action);
    bind("mnuInterfaces", &App::_mnuInterfaces_Action);
    bind("mnuExtensions", &App::_mnuExtensions_Action);
    bind("mnuProductPage", &App::_mnuProductPage_Action);
    bind("mnuIdeas", &App::_mnuIdeas_Action);
    bind("mnuProductHelp", &App::_mnuProductHelp_Action);
    bind("mnuHelpSystem", &App::_mnuHelpSystem_Action);
    bind("mnuIdeasHT", &App::_mnuIdeasHT_Action);
    // One handler serves all plug-in entries: the index says which was chosen, so index 2 ends in
    // LaunchPlugIn(2). The lambda holds this, so the App object must outlive the registration.
    _AddMenuHandler(QStringLiteral("mnuPlugIn"),
                    [this](int index) { return _mnuPlugIn_Action(index); });
    bind("mnuExportAll", &App::_mnuExportAll_Action);
    bind("mnuExportHoracounter", &App::_mnuExportHoracounter_Action);
    bind("mnuExportCompleteHoracounter", &App::_mnuExportCompleteHoracounter_Action);
    bind("mnuExportKVHT", &App::_mnuExportKVHT_Action);
    bind("mnuExportKVHTComplete", &App::_mnuExportKVHTComplete_Action);
    bind("mnuControlWindow", &App::_mnuControlWindow_Action);
    bind("mnuExportToICS", &App::_mnuExportToICS_Action);
    bind("mnuNewProject", &App::_mnuNewProject_Action);
    bind("mnuNewProjectSet", &App::_mnuNewProjectSet_Action);
    bind("mnuAddAction", &App::_mnuAddAction_Action);
    bind("mnuAddActions", &App::_mnuAddActions_Action);
    bind("mnuCalculateActions", &App::_mnuCalculateActions_Action);
    bind("mnuReCalcActions", &App::_mnuReCalcActions_Action);
    bind("mnuAddProgramInPrefs", &App::_mnuAddProgramInPrefs_Action);
    bind("mnuCopyMoveProgram", &App::_mnuCopyMoveProgram_Action);
    bind("mnuSwitchCostsToExchange", &App::_mnuSwitchCostsToExchange_Action);
    bind("mnuDeleteAllPrograms", &App::_mnuDeleteAllPrograms_Action);
    bind("mnuEditProjectSet", &App::_mnuEditProjectSet_Action);
    bind("mnuDeleteEntryInProjectSwitch", &App::_mnuDeleteEntryInProjectSwitch_Action);
    bind("mnuRenameEntryInProjectSwitch", &App::_mnuRenameEntryInProjectSwitch_Action);
    bind("mnuFilter", &App::_mnuFilter_Action);
    bind("mnuOptions", &App::_mnuOptions_Action);
    // While the report editor is open this item saves the report, as mnuProgs does; mnuRollback
    // and mnuSelectAll are likewise redirected to the editor.
    bind("mnuPrograms", &App::_mnuPrograms_Action);
    bind("mnuPrint", &App::_mnuPrint_Action);
    bind("mnuRollback", &App::_mnuRollback_Action);
    bind("mnuWindowsToOriginialSize", &App::_mnuWindowsToOriginialSize_Action);
    // The six grouping items pass popup entries 0 to 5, week being 3. If a cumulated view is
    // already showing, any of them switches it off instead of regrouping.
    bind("mnuAggregateToPrograms", &App::_mnuAggregateToPrograms_Action);
    bind("mnuAggregateToType", &App::_mnuAggregateToType_Action);
    bind("mnuAggregateToDay", &App::_mnuAggregateToDay_Action);
    bind("mnuAggregateToWeek", &App::_mnuAggregateToWeek_Action);
    bind("mnuAggregateToMonth", &App::_mnuAggregateToMonth_Action);
    bind("mnuAggregateToYear", &App::_mnuAggregateToYear_Action);
    bind("mnuViewCosts", &App::_mnuViewCosts_Action);
    bind("mnuViewsOff", &App::_mnuViewsOff_Action);
    bind("mnuViewActions", &App::_mnuViewActions_Action);
    bind("mnuAddCosts2", &App::_mnuAddCosts2_Action);
    bind("mnuBudget2", &App::_mnuBudget2_Action);
    bind("mnuSelectAll", &App::_mnuSelectAll_Action);
    bind("mnuBackward", &App::_mnuBackward_Action);
    bind("mnuForward", &App::_mnuForward_Action);
    // Both VAT items run ReCalcMWSt and differ only in its flag: false here, true for removal.
    bind("mnuAddMWSt", &App::_mnuAddMWSt_Action);
    bind("mnuRemoveMWSt", &App::_mnuRemoveMWSt_Action);
    bind("mnuInfo", &App::_mnuInfo_Action);
    bind("mnuDeleteProgram", &App::_mnuDeleteProgram_Action);
    bind("mnuAddEntrys", &App::_mnuAddEntrys_Action);
    bind("mnuImportData", &App::_mnuImportData_Action);
    bind("mnuKVHTConvert", &App::_mnuKVHTConvert_Action);
    bind("mnuWhitePaperIPhone", &App::_mnuWhitePaperIPhone_Action);
    bind("mnuAddress", &App::_mnuAddress_Action);
    bind("mnuEditReport", &App::_mnuEditReport_Action);
    bind("mnu_Adressen_pflegen", &App::_mnu_Adressen_pflegen_Action);
    bind("mnu_Adressen_bearbeiten", &App::_mnu_Adressen_bearbeiten_Action);
    // reportEditorOpen() looks for this same name, so the two strings have to stay equal.
    bind("mnu_Bericht_bearbeiten", &App::_mnu_Bericht_bearbeiten_Action);
    bind("mnu_Vorschau_auf_die_letzte_Seite", &App::_mnu_Vorschau_auf_die_letzte_Seite_Action);
    bind("mnu_Adresse_bearbeiten", &App::_mnu_Adresse_bearbeiten_Action);
    bind("mnu_Startinformationen", &App::_mnu_Startinformationen_Action);
    bind("mnuNews", &App::_mnuNews_Action);
}

bool App::_mnuAbout_Action() {
    frmAbout& about = frmAbout::instance();
    // The start shows this same instance as its splash without setting the flag, so it must be set
    // before the window runs.
    about.bOnlyCloseOnClick = true;
    fw::Modal::exec(about);
    return false;
}
