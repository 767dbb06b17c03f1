#include "settings/mdlMain_databasefolder.h"

#include "db/CProjects.h"
#include "db/DatabaseMove.h"
#include "db/mdlMain_database.h"
#include "settings/Log.h"

#include <QRandomGenerator>

namespace mdlMain {

QString sgOldDatabasePath;
QString sgNewDatabasePath;
bool bgCopyDelteOldDatabase = false;

void MoveDatabaseAtQuit() {
    if (!bgCopyDelteOldDatabase)
        return;
    const QString mark = QString::number(QRandomGenerator::global()->generate64(), 16);
    // The note stays when the move does not reach its end (a failure, a kill), until the next
    // start has settled what the move left and told the user.
    DatabaseMove::noteMove(sgDatabasePath, sgNewDatabasePath, mark);
    if (CProjects().CopyDeleteOldDatabases(sgDatabasePath, sgNewDatabasePath, mark)) {
        qCInfo(lcSettings) << "database moved from" << sgDatabasePath << "to" << sgNewDatabasePath;
        DatabaseMove::dropNote(sgDatabasePath);
        return;
    }
    qCWarning(lcSettings) << "database not moved from" << sgDatabasePath << "to"
                          << sgNewDatabasePath;
}

} // namespace mdlMain
