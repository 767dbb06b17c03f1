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

// The copy runs on its own thread: the start goes on while the copy waits for a lock that
// another program holds on the file.
TEST_F(BackgroundCopy, TheStartDoesNotWaitForTheCopy) {
    const QString copy = mdlMain::sgDatabasePath + "HortalProjects.backup";
    QFile::remove(copy);
    db().commit();
    fw::Database other;
    other.databaseFile = mdlMain::sgDatabasePath + "HortalProjects.ht";
    ASSERT_TRUE(other.connect());
    other.execute("COMMIT");
    ASSERT_NO_THROW(other.execute("BEGIN EXCLUSIVE"));
    ASSERT_NO_THROW(mdlKernelExtensionsDesktop::BackupDBs(true));
    EXPECT_FALSE(QFile::exists(copy));
    other.execute("ROLLBACK");
    other.execute("BEGIN");
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    EXPECT_TRUE(QFile::exists(copy));
}

// Each start copies anew: both copies hold what the files hold at that start. Without a plug-in
// database there is no copy of it.
TEST_F(BackgroundCopy, EachStartReplacesBothCopies) {
    const QString folder = mdlMain::sgDatabasePath;
    mdlKernelExtensionsDesktop::BackupDBs(true);
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    EXPECT_TRUE(QFile::exists(folder + "HortalProjects.backup"));
    EXPECT_FALSE(QFile::exists(folder + "PlugInDB.backup"));

    for (const char* content : {"erste", "zweite"}) {
        QFile plugIns(folder + "PlugInDB.ht");
        ASSERT_TRUE(plugIns.open(QIODevice::WriteOnly | QIODevice::Truncate));
        plugIns.write(content);
        plugIns.close();
        db().execute("CREATE TABLE IF NOT EXISTS T_Probe (sText VarChar)");
        db().execute("INSERT INTO T_Probe VALUES (?)", {content});
        mdlKernelExtensionsDesktop::BackupDBs(true);
        mdlKernelExtensionsDesktop::WaitForBackupDBs();

        QFile copied(folder + "PlugInDB.backup");
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), QByteArray(content));
        fw::Database copy;
        copy.databaseFile = folder + "HortalProjects.backup";
        ASSERT_TRUE(copy.connect());
        EXPECT_EQ(copy.scalar("SELECT group_concat(sText) FROM T_Probe").toString(),
                  QString(content) == "erste" ? "erste" : "erste,zweite");
    }
}

} // namespace
