#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <QFile>

namespace {

using BackgroundCopy = FreshDatabase;

TEST_F(BackgroundCopy, RunsBesideCommitsAndCanBeWaitedFor) {
    db().execute("CREATE TABLE T_Probe (TKey Integer)");
    db().commit();
    mdlKernelExtensionsDesktop::BackupDBs(true);
    // The shared connection goes on committing while the copy reads.
    for (int i = 0; i < 20; ++i) {
        db().execute("INSERT INTO T_Probe VALUES (?)", {i});
        EXPECT_NO_THROW(db().commit());
    }
    mdlKernelExtensionsDesktop::WaitForBackupDBs();

    fw::Database copy;
    copy.databaseFile = mdlMain::sgDatabasePath + "HortalProjects.backup";
    ASSERT_TRUE(copy.connect());
    EXPECT_TRUE(copy.tableExists("T_Probe"));
}

} // namespace
