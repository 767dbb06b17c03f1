/*
 * Carries out the confirmed work on the database file: restoring, replacing, backing up and
 * recovering it. RestoreProjectsDB may lead to NewProjectDB, since its question passes that name
 * as the mode for OK. The operations that take the window show the wait cursor, do their work and
 * close the window last. Both database replacements check bgFirstStart, because during the start
 * the start stages decide how the program goes on.
 */
#include "confirm/ConfirmedOperations.h"

#include "common/mdlMain_start.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/CProjects.h"
#include "db/UnreadableDatabase.h"
#include "db/mdlMain_database.h"
#include "fw/Cursor.h"

namespace ConfirmedOperations {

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
    const bool created = UnreadableDatabase::replaceByNew(mdlMain::sgDatabasePath);
    // During the start the start itself goes on with the new database, or ends the program.
    if (!mdlMain::bgFirstStart) {
        // Work starts at once on the new database; when none could be created, the program ends.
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
    ConfirmHooks::hooks().StartBackup(window.sParameter, true, false);
    fw::Cursor::setArrow();
    window.Close();
}

void StartRecover(frmYesNo& window) {
    fw::Cursor::setWatch();
    ConfirmHooks::hooks().StartRecover(window.sParameter, false);
    // Comes after the recover has returned, whatever its outcome, as the hook reports none.
    ConfirmHooks::hooks().ReopenOptionsDialog();
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace ConfirmedOperations
