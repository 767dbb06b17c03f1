#include "app/LayerHooks.h"

#include "addresses/AddressesAnswers.h"
#include "app/App.h"
#include "app/Log.h"
#include "app/frmAbout.h"
#include "app/frmErrorWindow.h"
#include "app/mdlMain_connect.h"
#include "app/mdlMain_help.h"
#include "app/mnuMenuX.h"
#include "archive/ArchiveAnswers.h"
#include "backup/BackupAnswers.h"
#include "calc/CalcAnswers.h"
#include "calc/mdlMain_activitywindow.h"
#include "common/MenuBar.h"
#include "common/frmMessagebox.h"
#include "common/mdlMain_messages.h"
#include "confirm/ConfirmAnswers.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/ConfirmedOperations.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseLineage.h"
#include "db/LastRunningMoment.h"
#include "db/LeftJournal.h"
#include "fw/CommitHook.h"
#include "fw/CommitState.h"
#include "fw/WriteProblems.h"
#include "mainwindow/MainViewAnswers.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "plugins/PluginsAnswers.h"
#include "prices/PricesAnswers.h"
#include "print/PrintAnswers.h"
#include "projects/mdlMain_projects.h"
#include "recording/RecordingAnswers.h"
#include "recording/RunningBooking.h"
#include "report/authoring/ReportAnswers.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"
#include "settings/SettingsAnswers.h"
#include "settings/SettingsHooks.h"

namespace {

void showError(const QString& report) {
    frmErrorWindow& window = frmErrorWindow::instance();
    window.setSError(report);
    window.setSAppCarbon(QStringLiteral("KV-HortalX"));
    window.show();
}

void tellWriteProblem(const QString& file, fw::WriteProblems::Cause cause) {
    const QString message = DatabaseFiles::cannotSave(file, cause);
    qCWarning(lcApp).noquote() << message;
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

} // namespace

void InstallLayerHooks() {
    fw::WriteProblems::setListener(tellWriteProblem);
    mdlMain::SetErrorWindow(showError);
    MenuBar::setProvider([]() -> MenuBar& { return App::instance().menuBar(); });
    ConfirmHooks::setAfterConnect(mdlMain::AfterConnect);
    ConfirmHooks::setQuit([] { App::instance().quit(); });
    SettingsHooks::hooks().StartUp.set([] { App::instance().StartUp(); });
    SettingsHooks::hooks().Quit.set([] { App::instance().quit(); });
    frmMessagebox::setRestoreProjectsDB(ConfirmedOperations::RestoreProjectsDB);
    RecordingAnswers::install();
    CalcAnswers::install();
    PricesAnswers::install();
    MainViewAnswers::install();
    ConfirmAnswers::install();
    ReportAnswers::install();
    PrintAnswers::install();
    BackupAnswers::install();
    ArchiveAnswers::install();
    SettingsAnswers::install();
    AddressesAnswers::install();
    PluginsAnswers::install();
    MainWindowHooks::Hooks& mainWindow = MainWindowHooks::hooks();
    mainWindow.ShowAddCosts.set(mdlMain::ShowAddCosts);
    mainWindow.ShowBudget.set(mdlMain::ShowBudget);
    mainWindow.ShowInfo.set(mdlMain::ShowInfo);
    mainWindow.ShowHelp.set(mdlMain::ShowHelp);
    mdlMain::gShowInfo = mdlMain::ShowInfo;
    ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
    // A journal left beside the database is judged before the splash's own time: the user sees
    // the program starting meanwhile.
    LeftJournal::setWhileJudging([](bool judging) {
        if (judging)
            frmAbout::instance().showAtOnce();
        else if (frmAbout::exists())
            frmAbout::instance().hideUntilItsTime();
    });
    // While a booking runs, every commit keeps the moment beside it: a crash then loses at most
    // the time since the last commit and books no time after it, nor the hours the computer slept
    // before recording noticed. The watch's time that waits for its text goes with it too.
    // Kept changes are matched by the lineage of the state they were made for.
    fw::CommitState::set(DatabaseLineage::stateOf, DatabaseLineage::judgeState);
    fw::setBeforeCommit([](fw::Database& db) {
        if (RunningBooking::isRunning())
            LastRunningMoment::keep(db, RunningBooking::lastMoment(), RunningBooking::start());
        mdlMain::KeepWaitingWatch(db);
        // Last: it counts the commit where anything before changed the database.
        DatabaseLineage::noteCommit(db);
    });
}
