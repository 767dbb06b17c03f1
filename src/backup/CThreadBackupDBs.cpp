#include "backup/CThreadBackupDBs.h"

#include "db/CProjects.h"

#include <exception>

void CThreadBackupDBs::run() {
    try {
        CProjects().CreateBackupDB(sDatabasePath, bWithCompact);
    } catch (const std::exception&) {
        // The older safety copy stays; the next start tries again.
    }
}
