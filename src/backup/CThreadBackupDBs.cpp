#include "backup/CThreadBackupDBs.h"

#include "backup/Log.h"
#include "db/CProjects.h"

#include <exception>

void CThreadBackupDBs::run() {
    try {
        CProjects().CreateBackupDB(sDatabasePath, bWithCompact);
    } catch (const std::exception& error) {
        // The older safety copy stays; the next start tries again.
        qCWarning(lcBackup) << "the safety copy of" << sDatabasePath
                            << "was not made:" << error.what();
    }
}
