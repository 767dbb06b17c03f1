#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/LogRows.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/PendingChanges.h"
#include "support/TableDump.h"

#include <QDir>
#include <QFile>
#include <sqlcipher/sqlite3.h>

namespace {

void write(const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

QByteArray read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class FileCopies : public LogRows {
protected:
    QString folder() const { return mdlMain::sgDatabasePath; }
};

TEST_F(FileCopies, SafetyCopyHoldsTheCommittedStateAndOpensWithTheKey) {
    const double project = addProject("P");
    for (int i = 0; i < 50; ++i)
        addRow({.projectKey = project, .text = QStringLiteral("Buchung %1").arg(i)});
    db().commit();
    const QStringList committed = tableDump(db());
    addRow({.projectKey = project, .text = "offen"});
    write(folder() + "HortalProjects.backup", "eine alte Kopie");

    CProjects().CreateBackupDB(folder(), false);

    fw::Database copy;
    copy.databaseFile = folder() + "HortalProjects.backup";
    ASSERT_TRUE(copy.connect());
    EXPECT_EQ(tableDump(copy), committed);
    EXPECT_EQ(QDir(folder()).entryList({"*tmp*"}, QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(folder() + "PlugInDB.backup"));
    EXPECT_NO_THROW(db().commit());
}

TEST_F(FileCopies, PlugInDatabaseIsCopiedWhenPresent) {
    write(folder() + "PlugInDB.backup", "alt");
    CProjects().CreateBackupDB(folder(), true);
    EXPECT_EQ(read(folder() + "PlugInDB.backup"), "alt");

    write(folder() + "PlugInDB.ht", "Erweiterungen");
    CProjects().CreateBackupDB(folder(), true);
    EXPECT_EQ(read(folder() + "PlugInDB.backup"), "Erweiterungen");
}

TEST_F(FileCopies, RestoreReportsWhetherItRestored) {
    const QByteArray database = read(folder() + "HortalProjects.ht");
    EXPECT_FALSE(CProjects().RestoreDB(folder()));
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);

    // A copy that does not open with the key is not put back.
    write(folder() + "HortalProjects.backup", "Sicherung");
    EXPECT_FALSE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);

    // A copy that opens takes the place of the database, which is kept under a dated name.
    ASSERT_TRUE(QFile::copy(folder() + "HortalProjects.ht", folder() + "Gut.ht"));
    QFile::remove(folder() + "HortalProjects.backup");
    ASSERT_TRUE(QFile::copy(folder() + "Gut.ht", folder() + "HortalProjects.backup"));
    write(folder() + "HortalProjects.ht", "unlesbar");
    EXPECT_TRUE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);
    const QStringList aside = QDir(folder()).entryList({"HortalProjects unlesbar *.ht"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(folder() + aside[0]), "unlesbar");
}

class MoveFolders : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        QDir().mkpath(oldFolder + "Reports/Rechnung");
        QDir().mkpath(newFolder);
        write(oldFolder + "HortalProjects.ht", "Datenbank");
        write(oldFolder + "Reports/Rechnung/Rechnung.krpt", "Bericht");
    }
    QString oldFolder = path("alt/");
    QString newFolder = path("neu/");
};

// An empty table in a file of 1 KB pages, as earlier versions wrote them.
void writeOlderFile(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    const QByteArray key = fw::Database::defaultKey().toUtf8();
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA cipher_page_size = 1024; CREATE TABLE T (a Integer, b VarChar);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(db);
}

QString iniLine() {
    return QString::fromUtf8(read(fw::Folders::preferences() + "KVDB.ini"));
}

TEST_F(MoveFolders, FilesAndReportsAreCopiedAndTheNextStartFindsTheNewFolder) {
    write(newFolder + "HortalProjects.ht", "veraltet");
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
    EXPECT_EQ(read(oldFolder + "HortalProjects.ht"), "Datenbank"); // the old folder keeps it
    EXPECT_FALSE(QFile::exists(newFolder + "PlugInDB.ht"));
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Rechnung.krpt"), "Bericht");
    EXPECT_TRUE(QFile::exists(oldFolder + "Reports/Rechnung/Rechnung.krpt"));
    EXPECT_EQ(iniLine(), newFolder + "\n");
}

// One copy that cannot be made moves nothing: the old folder keeps every file, the new one gets
// no partial copy, and the next start stays on the old folder.
TEST_F(MoveFolders, AFailedCopyMovesNothing) {
    write(oldFolder + "HortalProjects.backup", "Sicherung");
    QDir().mkpath(newFolder + "HortalProjects.backup.m1.kvhtmove/belegt");
    EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    EXPECT_EQ(read(oldFolder + "HortalProjects.backup"), "Sicherung");
    EXPECT_EQ(read(oldFolder + "HortalProjects.ht"), "Datenbank");
    EXPECT_FALSE(QFile::exists(newFolder + "HortalProjects.ht"));
    EXPECT_FALSE(QFile::exists(newFolder + "HortalProjects.ht.m1.kvhtmove"));
    EXPECT_FALSE(QFile::exists(fw::Folders::preferences() + "KVDB.ini"));
}

// A database of the old folder with something of it beside it (a journal of a cut-off commit,
// changes waiting for the next start) is not moved: a copy of the file alone would lose them.
TEST_F(MoveFolders, AnUnsettledDatabaseIsNotMoved) {
    const QString database = oldFolder + "HortalProjects.ht";
    for (const QString& companion :
         {database + "-journal", database + "-wal", fw::PendingChanges::paths(database).first()}) {
        SCOPED_TRACE(companion.toStdString());
        write(companion, "gehört zur Datenbank");
        EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
        EXPECT_EQ(QDir(newFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        QFile::remove(companion);
    }
}

// Of the new folder's report files, those ours replace with other content are kept under dated
// names first; the same bytes and the files only it has stay as they are.
TEST_F(MoveFolders, ReportFilesOursReplaceAreKeptUnderDatedNames) {
    write(oldFolder + "Reports/Kopf.png", "unser Kopf");
    write(oldFolder + "Reports/Rechnung/Notiz.txt", "unsere Notiz");
    QDir().mkpath(newFolder + "Reports/Rechnung");
    write(newFolder + "Reports/Rechnung/Rechnung.krpt", "Bericht");
    write(newFolder + "Reports/Kopf.png", "sein Kopf");
    write(newFolder + "Reports/Rechnung/Notiz.txt", "seine Notiz");
    write(newFolder + "Reports/Rechnung/Nur seins.txt", "seins");
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 29), QTime(2, 30)); });
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    fw::Clock::setSource({});
    EXPECT_EQ(read(newFolder + "Reports/Kopf ersetzt 2026-03-29 02-30-00.png"), "sein Kopf");
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Notiz ersetzt 2026-03-29 02-30-00.txt"),
              "seine Notiz");
    EXPECT_EQ(read(newFolder + "Reports/Kopf.png"), "unser Kopf");
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Nur seins.txt"), "seins");
    EXPECT_EQ(QDir(newFolder + "Reports/Rechnung").entryList(QDir::Files),
              QStringList({"Notiz ersetzt 2026-03-29 02-30-00.txt", "Notiz.txt", "Nur seins.txt",
                           "Rechnung.krpt"}));
}

TEST_F(MoveFolders, TheSameFolderIsLeftAlone) {
    EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, path("alt/../alt/"), "m1"));
    EXPECT_EQ(read(oldFolder + "HortalProjects.ht"), "Datenbank");
}

// A database file of either page size arrives whole and opens in its new folder.
TEST_F(MoveFolders, DatabasesOfEitherPageSizeMove) {
    for (const int pageSize : {1024, 4096}) {
        SCOPED_TRACE(pageSize);
        const QString file = oldFolder + "HortalProjects.ht";
        QFile::remove(file);
        {
            fw::Database db;
            db.databaseFile = file;
            if (pageSize == 1024)
                writeOlderFile(file);
            ASSERT_TRUE(pageSize == 1024 ? db.connect() : db.createDatabaseFile());
            if (pageSize == 4096)
                db.execute("CREATE TABLE T (a Integer, b VarChar)");
            for (int i = 0; i < 300; ++i)
                db.execute("INSERT INTO T VALUES (?, ?)", {i, QString(40, QChar('x'))});
            db.commit();
        }
        const QByteArray bytes = read(file);
        ASSERT_EQ(bytes.size() % 4096 == 0, pageSize == 4096);
        EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
        EXPECT_EQ(read(newFolder + "HortalProjects.ht"), bytes);
        EXPECT_EQ(read(file), bytes);
        EXPECT_TRUE(DatabaseFiles::opensWithKey(newFolder + "HortalProjects.ht",
                                                fw::Database::defaultKey()));
        QFile::remove(newFolder + "HortalProjects.ht");
    }
}

} // namespace
