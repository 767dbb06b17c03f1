#include "app/LayerHooks.h"

#include "addresses/mdlMain_addresses.h"
#include "app/App.h"
#include "app/frmErrorWindow.h"
#include "app/mdlMain_connect.h"
#include "app/mdlMain_help.h"
#include "app/mnuMenuX.h"
#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "backup/mdlMain_backup.h"
#include "calc/CalcAnswers.h"
#include "common/MenuBar.h"
#include "common/frmMessagebox.h"
#include "common/mdlMain_messages.h"
#include "confirm/ConfirmAnswers.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/ConfirmedOperations.h"
#include "mainwindow/MainViewAnswers.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "plugins/mdlMain_pluginexchange.h"
#include "prices/PricesAnswers.h"
#include "prices/PricesHooks.h"
#include "projects/ProjectsHooks.h"
#include "projects/mdlMain_projects.h"
#include "recording/RecordingAnswers.h"
#include "recording/RecordingHooks.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/mdlMain_settings.h"

namespace {

void showError(const QString& report) {
    frmErrorWindow& window = frmErrorWindow::instance();
    window.setSError(report);
    window.setSAppCarbon(QStringLiteral("KV-HortalX"));
    window.show();
}

// The answers of the top folders to the subsystems below them.
void installTopAnswers() {
    ProjectsHooks::Hooks& projects = ProjectsHooks::hooks();
    projects.AddNewObjectInArchive.set(mdlKernelExtensionsDesktop::AddNewObjectInArchive);
    projects.AddNewObjectInProjectSwitcher.set(
        mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher);
    projects.FillArchive.set(mdlMain::FillArchive);
    projects.ShowArchive.set(mdlMain::ShowArchive);
    PricesHooks::hooks().PasswordLetsThrough.set(mdlMain::PasswordLetsThrough);
    RecordingHooks::hooks().CheckForPlugInSQL.set(mdlMain::CheckForPlugInSQL);
    ConfirmHooks::Hooks& confirm = ConfirmHooks::hooks();
    confirm.StartBackup.set(mdlMain::StartBackup);
    confirm.StartRecover.set(mdlMain::StartRecover);
    confirm.ReopenOptionsDialog.set(mdlMain::ReopenOptionsDialog);
    confirm.SaveReportInEditor.set(mdlMain::SaveReportInEditor);
    confirm.DeleteReportInEditor.set(mdlMain::DeleteReportInEditor);
    confirm.DeleteSelectedAddress.set(mdlMain::DeleteSelectedAddress);
}

} // namespace

void InstallLayerHooks() {
    mdlMain::SetErrorWindow(showError);
    MenuBar::setProvider([]() -> MenuBar& { return App::instance().menuBar(); });
    ConfirmHooks::setAfterConnect(mdlMain::AfterConnect);
    ConfirmHooks::setQuit([] { App::instance().quit(); });
    frmMessagebox::setRestoreProjectsDB(ConfirmedOperations::RestoreProjectsDB);
    RecordingAnswers::install();
    CalcAnswers::install();
    PricesAnswers::install();
    MainViewAnswers::install();
    ConfirmAnswers::install();
    installTopAnswers();
    MainWindowHooks::Hooks& mainWindow = MainWindowHooks::hooks();
    mainWindow.ShowAddCosts.set(mdlMain::ShowAddCosts);
    mainWindow.ShowBudget.set(mdlMain::ShowBudget);
    mainWindow.ShowInfo.set(mdlMain::ShowInfo);
    mainWindow.ShowHelp.set(mdlMain::ShowHelp);
    mainWindow.PasswordLetsThrough.set(mdlMain::PasswordLetsThrough);
    mainWindow.ShowOptionsDialog.set(mdlMain::ShowOptionsDialog);
    mainWindow.ShowArchive.set(mdlMain::ShowArchive);
    mainWindow.ShowReports.set(mdlMain::ShowReports);
    mdlMain::gShowInfo = mdlMain::ShowInfo;
}
