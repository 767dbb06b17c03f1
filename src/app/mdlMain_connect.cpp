#include "app/mdlMain_connect.h"

#include "app/Log.h"
#include "common/mdlMain_start.h"
#include "db/CDictionary.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/DatabaseError.h"
#include "log/ActionLog.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/mdlMain_navigator.h"
#include "recording/mdlMain_recording.h"
#include "view/MainView.h"

#include <QString>

namespace mdlMain {

void AfterConnect() {
    CProjects().RepairAfterACrash();
    // A start begins without a step to undo: a run that ended without its quit (a crash, a kill)
    // left its last step stored, and the repair may have changed its bookings since.
    SetRollback(0, QStringLiteral("cle"));
    PrepareDatabase();
    ShowMainWindow(false);
    if (!StartRecording())
        return;
    ShowProjectSwitcher(false);
    ShowControlWindow(false);
    FillProjectSwitcher();
    // During the start making the default project active leaves the list alone; it is filled
    // here, once every window stands.
    if (!bgFirstStart)
        return;
    MainView::FillLog(true, QString(), QString(), QString());
    qCInfo(lcApp) << "the main list shows" << MainView::RowCount() << "rows at start";
}

void PrepareDatabase() {
    if (!ProjectsDBOpen())
        return;
    try {
        CPrefs().RemoveSecondOptionRows();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcApp) << "the second rows of options stay:" << error.what();
    }
    CDictionary::PrepareLookup(ActiveConnection());
    ActionLog::PrepareViews(ActiveConnection());
}

} // namespace mdlMain
