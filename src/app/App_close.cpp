#include "app/App.h"

#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "backup/mdlMain_backup.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "plugins/frmStartInfo.h"
#include "plugins/mdlMain_plugins.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"
#include "report/authoring/mdlMain_reporteditor.h"

namespace {

bool connected() {
    return mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
}

} // namespace

void App::Event_Close() {
    if (!connected())
        return;
    // The background copy uses the database too; it ends before the database is closed.
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    if (frmControlWindow::exists())
        frmControlWindow::instance().close();
    // The start information stores its choice when it closes; at quit it does so while the
    // database is still open.
    if (frmStartInfo::exists())
        frmStartInfo::instance().close();
    if (connected()) {
        fw::Database& db = *mdlMain::gActiveProjectsDB;
        // A booking still running would be closed wrongly by the next start's repair.
        mdlMain::CloseRunningBookings();
        db.commit();
        db.compactWhenWorthIt();
        // Emptied and stored, so that no stale step can act in the next run.
        mdlMain::SetRollback(0, QStringLiteral("cle"));
        db.commit();
        if (mdlMain::LoadOptionInteger(0, QStringLiteral("AutomaticBackup")) == -1)
            mdlMain::StartBackup(QString(), false, false);
    }
    mdlMain::DeleteRollbackFiles();
    mdlMain::DeleteErveryPLFile();
    mdlMain::gActiveProjectsDB.reset();
}
