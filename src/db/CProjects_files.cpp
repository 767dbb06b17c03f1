#include "db/CProjects.h"

#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QFileInfo>

void CProjects::CreateBackupDB(const QString& databaseFolder, bool withCompact) {
    // Runs on the copy thread: it works on connections of its own, never the shared one.
    DatabaseFiles::snapshot(databaseFolder + DatabaseFiles::kProjectsFile,
                            databaseFolder + DatabaseFiles::kProjectsCopy,
                            fw::Database::defaultKey());
    CreateBackupPlugInDB(databaseFolder, withCompact);
}

void CProjects::CreateBackupPlugInDB(const QString& databaseFolder, bool /*withCompact*/) {
    const QString plugIns = databaseFolder + DatabaseFiles::kPlugInsFile;
    if (QFileInfo::exists(plugIns))
        DatabaseFiles::replaceByCopy(plugIns, databaseFolder + DatabaseFiles::kPlugInsCopy);
}

bool CProjects::RestoreDB(const QString& databaseFolder) {
    try {
        mdlMain::gActiveProjectsDB.reset();
        const QString copy = databaseFolder + DatabaseFiles::kProjectsCopy;
        const QString file = databaseFolder + DatabaseFiles::kProjectsFile;
        // Only a copy that opens with the key is put back; without one the caller must hear
        // that nothing was restored.
        if (!DatabaseFiles::opensWithKey(copy, fw::Database::defaultKey())) {
            qCWarning(lcDb) << "no safety copy that opens with the key in" << databaseFolder;
            return false;
        }
        // The unreadable file is kept under a dated name: a wrong key must not cost the data.
        if (QFileInfo::exists(file) && DatabaseFiles::moveAside(file).isEmpty()) {
            qCWarning(lcDb) << "the unreadable database could not be moved aside in"
                            << databaseFolder;
            return false;
        }
        if (DatabaseFiles::replaceByCopy(copy, file))
            return true;
        qCWarning(lcDb) << "the safety copy could not replace the database in" << databaseFolder;
        return false;
    } catch (const std::exception& error) {
        qCWarning(lcDb) << "the safety copy was not restored:" << error.what();
        return false;
    }
}

bool CProjects::CopyDeleteOldDatabases(const QString& oldFolder, const QString& newFolder,
                                       const QString& mark) {
    return DatabaseMove::run(oldFolder, newFolder, mark);
}

void CProjects::GetDBTemplate(const QString& targetFile) {
    DatabaseFiles::replaceByCopy(mdlMain::sgAppPath + QStringLiteral("DBTemplate/") +
                                     DatabaseFiles::kProjectsFile,
                                 targetFile);
}
