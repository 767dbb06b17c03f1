#include "backup/CThreadBackupDBs.h"

#include "backup/Log.h"
#include "db/CProjects.h"
#include "fw/DatabaseError.h"
#include "fw/WriteProblems.h"

#include <exception>

void CThreadBackupDBs::run() {
    try {
        CProjects().CreateBackupDB(sDatabasePath, bWithCompact);
    } catch (const std::exception& error) {
        // The older safety copy stays; the next start tries again. A copy that found no room or
        // no write access is told to the user.
        qCWarning(lcBackup) << "the safety copy of" << sDatabasePath
                            << "was not made:" << error.what();
        // Another program's lock held past the copy's wait is no fault of the copy's folder.
        if (const auto* refused = dynamic_cast<const fw::DatabaseError*>(&error);
            refused && fw::WriteProblems::isWriteFailure(refused->code()))
            fw::WriteProblems::report(sDatabasePath + QStringLiteral("HortalProjects.backup"),
                                      refused->code());
    }
}
