#include "backup/BackupFixture.h"
#include "backup/BackupManifest.h"
#include "backup/BackupSet.h"
#include "backup/CBackup.h"
#include "backup/mdlMain_backup.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/SafeFile.h"
#include "support/FullFolder.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <sqlcipher/sqlite3.h>

namespace {

class BackupVersionsTest : public BackupFixture {
protected:
    void TearDown() override {
        fw::Clock::setSource({});
        BackupFixture::TearDown();
    }
    void backUpAt(const QDateTime& moment) {
        fw::Clock::setSource([moment] { return moment; });
        backUp();
    }
    QStringList versionFolders() const {
        return QDir(folder()).entryList({"KVHT*KVHT"}, QDir::Dirs, QDir::Name);
    }
    void writeVersion(const QByteArray& line) {
        QFile stamp(folder() + "VersionStamp.csv");
        ASSERT_TRUE(stamp.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stamp.write(line);
    }
    // The one message of a failed backup: the earlier set is unchanged, and why.
    void expectFailureNaming(const QString& cause) {
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
        const QString text = answers->allText();
        EXPECT_TRUE(text.contains(QString::fromUtf8("Das Backup konnte nicht geschrieben werden. "
                                                    "Die bisherigen Backup-Dateien sind "
                                                    "unverändert.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(cause)) << text.toStdString();
        EXPECT_FALSE(mdlMain::bgRecover);
    }
    bool checked() {
        CBackup backup;
        backup.oBackupFolder = folder();
        return backup.CheckBackupFolder();
    }

    const QDateTime start{QDate(2009, 3, 5), QTime(14, 7, 9)};
};

TEST_F(BackupVersionsTest, KeepsTheFiveNewestEarlierSetsAndNothingOfTheUsers) {
    ASSERT_TRUE(QDir(folder()).mkdir("KVHTnotesKVHT"));
    backUpAt(start); // the first set: nothing to keep yet
    EXPECT_TRUE(versionFolders() == QStringList{"KVHTnotesKVHT"});
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (1, 'Erster')");
    for (int i = 1; i <= 6; ++i)
        backUpAt(start.addDays(i));
    EXPECT_EQ(versionFolders(),
              QStringList({"KVHT2009.03.07 14.07.09KVHT", "KVHT2009.03.08 14.07.09KVHT",
                           "KVHT2009.03.09 14.07.09KVHT", "KVHT2009.03.10 14.07.09KVHT",
                           "KVHT2009.03.11 14.07.09KVHT", "KVHTnotesKVHT"}));
    // A version folder holds the set with its list as it was before the backup of its moment.
    EXPECT_EQ(QDir(folder() + "KVHT2009.03.07 14.07.09KVHT").entryList(QDir::Files).size(), 18);
    EXPECT_EQ(QFile::permissions(folder() + "KVHT2009.03.07 14.07.09KVHT") & 0x0077, 0);
    // A second backup within the same second keeps what the first kept.
    backUpAt(start.addDays(6));
    EXPECT_EQ(versionFolders().size(), 6);
}

// A set counts as written only once it is on the disk: every file of it is synced before it
// takes its name, and the folder once every name is in place; the folder that keeps the earlier
// set is synced before the new files replace it. A disk lost after the quit then leaves no empty
// file under a name of the set, and the earlier set kept.
TEST_F(BackupVersionsTest, TheSetIsOnTheDiskBeforeItCountsAsWritten) {
    backUpAt(start);
    struct Sync {
        QString path;
        qsizetype waiting; // files of the set still under their temporary names
    };
    QList<Sync> synced;
    fw::SafeFile::watchSyncs([&](const QString& path) {
        synced << Sync{path, QDir(folder()).entryList({"*.neu"}, QDir::Files).size()};
    });
    const auto stop = qScopeGuard([] { fw::SafeFile::watchSyncs({}); });
    backUpAt(start.addDays(1));
    ASSERT_EQ(answers->count(), 0);

    const auto firstSync = [&](const QString& path, qsizetype waiting) {
        for (qsizetype i = 0; i < synced.size(); ++i)
            if (synced[i].path == path && (waiting < 0 || synced[i].waiting == waiting))
                return i;
        return qsizetype(-1);
    };
    const qsizetype setWritten = firstSync(QDir::cleanPath(folder()), 0);
    EXPECT_GE(setWritten, 0) << "the folder is not synced once every name is in place";
    const QStringList names = BackupSet::fileNames() << BackupManifest::kName;
    for (const QString& name : names) {
        const qsizetype written = firstSync(folder() + name + ".neu", -1);
        EXPECT_GE(written, 0) << name.toStdString() << " not synced";
        EXPECT_LT(written, setWritten) << name.toStdString();
    }
    EXPECT_GE(firstSync(folder() + "KVHT2009.03.06 14.07.09KVHT", names.size()), 0)
        << "the earlier set is not synced where it is kept before it is replaced";
}

TEST_F(BackupVersionsTest, AcceptsSetsOfThisAndOlderVersionsOnly) {
    backUp();
    struct Case {
        QByteArray line;
        bool accepted;
    };
    for (const Case& c : {Case{"1;x;y;2.1.21\n", true}, Case{"1;x;y;2.2.0\n", true},
                          Case{"1;x;y;2.1.9", true}, Case{"1;x;y;2.2.10\n", false},
                          Case{"1;x;y;2.10.1\n", false}, Case{"1;x;y;3.0.0\n", false},
                          Case{"1;x;y;2.2\n", false}, Case{"1;x;y;\n", false}, Case{"", false}}) {
        writeVersion(c.line);
        EXPECT_EQ(checked(), c.accepted) << c.line.toStdString();
    }
    writeVersion("1;x;y;2.2.0\n");
    ASSERT_TRUE(QFile::rename(folder() + "VersionStamp.csv", folder() + "VERSIONSTAMP.csv"));
    EXPECT_TRUE(checked()) << "names match regardless of case";
    QFile::remove(folder() + "VERSIONSTAMP.csv");
    EXPECT_FALSE(checked());
}

// Refuses to read one table of the open connection, as a damaged table would.
int refuseOptions(void*, int action, const char* table, const char*, const char*, const char*) {
    return action == SQLITE_READ && table && QByteArray(table) == "T_SysOptions" ? SQLITE_DENY
                                                                                 : SQLITE_OK;
}

TEST_F(BackupVersionsTest, AFailureInTheEleventhTableLeavesTheEarlierSetWhole) {
    backUpAt(start);
    const QByteArray projects = bytesOf("Projects.csv");
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (1, 'Neu')");
    sqlite3_set_authorizer(db().handle(), &refuseOptions, nullptr);
    backUpAt(start.addDays(1));
    sqlite3_set_authorizer(db().handle(), nullptr, nullptr);

    EXPECT_EQ(bytesOf("Projects.csv"), projects);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 18);
    expectFailureNaming("T_SysOptions");
}

TEST_F(BackupVersionsTest, AFullFolderKeepsTheSetAndSaysWhy) {
    const FullFolder full(folder(), 256);
    if (!full.active())
        GTEST_SKIP() << "no right to mount a file system of its own";
    backUpAt(start);
    ASSERT_EQ(answers->count(), 0);
    const QByteArray projects = bytesOf("Projects.csv");
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (1, 'Neu')");
    // A word longer than the room left: the twelve files before it are written, then the disk
    // is full.
    db().execute("INSERT INTO T_SysDictionary (TKey, sWord) VALUES (1, ?)",
                 {QString(400 * 1024, QLatin1Char('x'))});
    backUpAt(start.addDays(1));

    EXPECT_EQ(bytesOf("Projects.csv"), projects);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 18) << "no file of the failed run";
    expectFailureNaming(QString::fromUtf8("\"Dictionary.csv\" kann nicht geschrieben werden (der "
                                          "Datenträger ist voll)"));
}

TEST_F(BackupVersionsTest, AReadOnlyFolderKeepsTheSetAndSaysWhy) {
    backUpAt(start);
    const QByteArray projects = bytesOf("Projects.csv");
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (1, 'Neu')");
    {
        const ReadOnlyFolder readOnly(folder());
        if (!readOnly.active())
            GTEST_SKIP() << "the file system lets the folder be written";
        backUpAt(start.addDays(1));
    }
    EXPECT_EQ(bytesOf("Projects.csv"), projects);
    expectFailureNaming("Projects.csv");
}

TEST_F(BackupVersionsTest, AMissingFolderIsNamedOnlyWhenAsked) {
    const QString missing = path("nirgends/");
    mdlMain::StartBackup(missing, false, false);
    EXPECT_EQ(answers->count(), 0);
    mdlMain::StartBackup(missing, true, false);
    ASSERT_EQ(answers->count(), 1);
    EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
    EXPECT_TRUE(answers->allText().contains(
        QString::fromUtf8("Sie haben kein Verzeichnis gewählt! Bitte wählen Sie ein Verzeichnis "
                          "für Ihre Backup-Dateien!")));
    // No option, "Null" from the store: the same message. An empty option: nothing at all.
    mdlMain::StartBackup(QString(), true, false);
    EXPECT_EQ(answers->count(), 2);
    mdlMain::SaveOption(0, "BackupPath", "", "Null", "Null");
    mdlMain::StartBackup(QString(), true, false);
    EXPECT_EQ(answers->count(), 2);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
