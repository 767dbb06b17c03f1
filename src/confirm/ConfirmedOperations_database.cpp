#include "confirm/ConfirmedOperations.h"

#include "backup/mdlMain_backup.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/Log.h"
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "fw/Cursor.h"
#include "settings/mdlMain_settings.h"

#include <QFileInfo>

namespace ConfirmedOperations {
namespace {

// Makes the new database; false (after its message) when none could be made.
bool replaceDatabase() {
    const QString file = mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht");
    // The old file is kept under a dated name: a wrong key setting must not cost the data.
    if (QFileInfo::exists(file) && DatabaseFiles::moveAside(file).isEmpty()) {
        qCWarning(lcConfirm) << "The unreadable database could not be moved aside:" << file;
        mdlMain::MsgBox(true,
                        QStringLiteral("Leider konnte keine Projekt-DB angelegt werden! Wenden "
                                       "Sie sich an den Support!"),
                        QString(), QStringLiteral("KV-Horatally"));
        return false;
    }
    return CProjects().CreateProjectsDB(mdlMain::sgDatabasePath, true);
}

} // namespace

void RestoreProjectsDB() {
    if (!CProjects().RestoreDB(mdlMain::sgDatabasePath)) {
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            QStringLiteral("Leider konnte nicht auf die Projektdatenbank zugegriffen werden! "
                           "Wollen Sie eine neue Projektdatenbank anlegen? Achtung, die alte wird "
                           "hierbei überschrieben!"),
            QStringLiteral("Neue Projektdatenbank?"), QStringLiteral("NewProjectDB"), QString());
        return;
    }
    // The next start opens the copy. During the start the start ends the program itself.
    if (!mdlMain::bgFirstStart)
        ConfirmHooks::Quit();
}

void NewProjectDB(frmYesNo& window) {
    fw::Cursor::setWatch();
    const bool created = replaceDatabase();
    // During the start the start itself goes on with the new database, or ends the program.
    if (!mdlMain::bgFirstStart) {
        if (created)
            ConfirmHooks::AfterConnect();
        else
            ConfirmHooks::Quit();
    }
    fw::Cursor::setArrow();
    window.Close();
}

void StartBackup(frmYesNo& window) {
    fw::Cursor::setWatch();
    mdlMain::StartBackup(QString(), true, false);
    fw::Cursor::setArrow();
    window.Close();
}

void StartRecover(frmYesNo& window) {
    fw::Cursor::setWatch();
    mdlMain::StartRecover(QString(), false);
    mdlMain::ReopenOptionsDialog();
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace ConfirmedOperations
