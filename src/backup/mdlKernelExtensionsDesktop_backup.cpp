#include "backup/mdlKernelExtensionsDesktop_backup.h"

#include "backup/CThreadBackupDBs.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <memory>

namespace mdlKernelExtensionsDesktop {
namespace {

// The copy of this start; a program that ends without waiting still lets it finish.
struct RunningCopy {
    std::unique_ptr<CThreadBackupDBs> thread;
    ~RunningCopy() {
        if (thread)
            thread->wait();
    }
};

std::unique_ptr<CThreadBackupDBs>& runningCopy() {
    static RunningCopy copy;
    return copy.thread;
}

} // namespace

void BackupDBs(bool withCompact) {
    WaitForBackupDBs();
    // The copy takes what is committed: what the start wrote so far belongs in it. A commit
    // during the copy waits for one step of it, as the connection waits for any lock.
    if (mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected())
        mdlMain::gActiveProjectsDB->commit();
    auto thread = std::make_unique<CThreadBackupDBs>();
    thread->sDatabasePath = mdlMain::sgDatabasePath;
    thread->bWithCompact = withCompact;
    thread->start();
    runningCopy() = std::move(thread);
}

void WaitForBackupDBs() {
    if (runningCopy()) {
        runningCopy()->wait();
        runningCopy().reset();
    }
}

} // namespace mdlKernelExtensionsDesktop
