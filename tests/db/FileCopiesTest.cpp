#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/LogRows.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/PendingChanges.h"
#include "support/FolderChecksums.h"
#include "support/Immutable.h"
#include "support/TableDump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace {

void write(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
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

// The other user's folder: his database in WAL mode, and a report folder of which twenty files
// are replaced by ours, among them his counters, a template in a subfolder with its logo and a
// template whose counter lies in its own resource folder.
class MoveIntoAnotherUsersFolder : public MoveFolders {
protected:
    void SetUp() override {
        MoveFolders::SetUp();
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
        prepare(12);
    }
    // With fewer templates and without a safety copy, for the tables that stop the move at each
    // of its steps: a copy of a database file is checked with the key, which takes its time.
    void prepare(int templateCount) {
        templates = templateCount;
        fill();
        oursBefore = filesIn(oldFolder);
        hisBefore = filesIn(newFolder);
    }
    void TearDown() override {
        DatabaseMove::setInterruption({});
        DatabaseMove::takeReports();
        fw::Clock::setSource({});
        MoveFolders::TearDown();
    }
    void fill() {
        QDir(oldFolder).removeRecursively();
        QDir(newFolder).removeRecursively();
        write(oldFolder + "HortalProjects.ht", "unsere Datenbank");
        if (templates > 2)
            write(oldFolder + "HortalProjects.backup", "unsere Sicherung");
        write(newFolder + "HortalProjects.ht", "seine Datenbank");
        write(newFolder + "HortalProjects.ht-wal", "seine letzten fünf Buchungen");
        write(newFolder + "HortalProjects.ht-shm", "sein Index");
        const QString ours = oldFolder + "Reports/";
        const QString his = newFolder + "Reports/";
        for (int i = 1; i <= templates; ++i) {
            const QString name = QStringLiteral("Vorlage %1.krpt").arg(i);
            write(ours + name, "unsere " + name.toUtf8());
            write(his + name, "seine " + name.toUtf8());
        }
        write(ours + "Global Resources/InvoiceNumber.kinp", "1042\n");
        write(his + "Global Resources/InvoiceNumber.kinp", "0500\n");
        write(his + "Global Resources/OfferNumber.kinp", "0077\n");
        write(ours + "Rechnung.krpt", "unsere Rechnung");
        write(his + "Rechnung.krpt", "seine Rechnung");
        write(ours + "Rechnung Resources/Logo.png", "unser Logo");
        write(his + "Rechnung Resources/Logo.png", "sein Logo");
        write(his + "Rechnung Resources/Notiz.txt", "nur seine");
        write(ours + "Angebot.krpt", "das Angebot");
        write(his + "Angebot.krpt", "das Angebot");
        write(his + "Angebot Resources/OfferNumber.kinp", "0099\n");
        write(ours + "Kanzlei/Brief.krpt", "unser Brief");
        write(his + "Kanzlei/Brief.krpt", "sein Brief");
        write(ours + "Kanzlei/Brief Resources/Kopf.png", "unser Kopf");
        write(his + "Kanzlei/Brief Resources/Kopf.png", "sein Kopf");
        write(ours + "Logo.png", "unser Rechnungslogo");
        write(his + "Logo.png", "sein Rechnungslogo");
        write(ours + "Nur unserer.krpt", "nur unserer");
        write(his + "Eigener Bericht.krpt", "nur seiner");
    }
    // The move as the quit makes it, with its note.
    bool move() {
        DatabaseMove::noteMove(oldFolder, newFolder, "m1");
        const bool moved = CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1");
        if (moved)
            DatabaseMove::dropNote(oldFolder);
        return moved;
    }
    // The start of the user who moved: the folder it opens.
    QString moversStart() {
        DatabaseMove::settleNotedMove();
        const QString folder = iniLine() == newFolder + "\n" ? newFolder : oldFolder;
        DatabaseMove::settleFolder(folder);
        return folder;
    }

    int templates = 12;
    std::string oursBefore;
    std::string hisBefore;
};

// Every step of the move that fails, an immutable file's rename or any other, leaves both
// folders as they were: every file of his under its own name with its own bytes, nothing of ours
// beside them, and the next start stays on the old folder.
TEST_F(MoveIntoAnotherUsersFolder, AMoveThatFailsAtAnyStepLeavesBothFoldersAsTheyWere) {
    prepare(2);
    int steps = 0;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        fill();
        DatabaseMove::setInterruption([failing](int step) {
            return step == failing ? DatabaseMove::Stop::Fail : DatabaseMove::Stop::Go;
        });
        if (move()) {
            steps = failing - 1;
            break;
        }
        EXPECT_EQ(filesIn(newFolder), hisBefore);
        EXPECT_EQ(filesIn(oldFolder), oursBefore);
        EXPECT_EQ(moveLeftovers(newFolder), QStringList());
        EXPECT_FALSE(QFile::exists(fw::Folders::preferences() + "KVDB.ini"));
        QFile::remove(fw::Folders::preferences() + "KVDB.ini");
    }
    EXPECT_GT(steps, 30);
}

TEST_F(MoveIntoAnotherUsersFolder, AReportFileThatCannotBeRenamedLeavesHisFolderAsItWas) {
    const Immutable locked(newFolder + "Reports/Vorlage 9.krpt");
    if (!locked.active())
        GTEST_SKIP() << "files cannot be made immutable here";
    EXPECT_FALSE(move());
    EXPECT_EQ(QDir(newFolder + "Reports").entryList({"* ersetzt *"}).size(), 0);
    EXPECT_EQ(filesIn(newFolder), hisBefore);
    EXPECT_EQ(moveLeftovers(newFolder), QStringList());
    EXPECT_EQ(moversStart(), oldFolder);
    const QStringList told = DatabaseMove::takeReports();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("ist rückgängig gemacht: jede Datei dort ist wieder, wie sie "
                                 "vorher war."))
        << told[0].toStdString();
}

// A move killed after any of its steps: the next start, the mover's or the other user's in his
// folder, whichever comes first, finds that folder as it was or with the move whole, and no
// staged copy or plan stays; the mover's start opens the new folder only when the move is whole.
TEST_F(MoveIntoAnotherUsersFolder, AMoveKilledAtAnyStepIsSettledByTheNextStart) {
    prepare(2);
    ASSERT_TRUE(move());
    const std::string whole = filesIn(newFolder);
    ASSERT_NE(whole, hisBefore);
    int steps = 0;
    for (const bool hisStartFirst : {true, false}) {
        for (int killed = 1;; ++killed) {
            SCOPED_TRACE(QStringLiteral("killed before step %1, %2 start first")
                             .arg(killed)
                             .arg(hisStartFirst ? "his" : "the mover's")
                             .toStdString());
            fill();
            QFile::remove(fw::Folders::preferences() + "KVDB.ini");
            DatabaseMove::setInterruption([killed](int step) {
                return step == killed ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go;
            });
            if (move()) {
                steps = killed;
                break;
            }
            DatabaseMove::setInterruption({});
            if (hisStartFirst) {
                DatabaseMove::settleFolder(newFolder);
                const std::string settled = filesIn(newFolder);
                EXPECT_TRUE(settled == hisBefore || settled == whole);
                EXPECT_EQ(moveLeftovers(newFolder), QStringList());
                EXPECT_EQ(DatabaseMove::takeReports().size(), killed == 1 ? 0 : 1);
            }
            const std::string before = filesIn(newFolder);
            const QString opened = moversStart();
            const std::string settled = filesIn(newFolder);
            EXPECT_TRUE(settled == hisBefore || settled == whole);
            if (hisStartFirst) {
                EXPECT_EQ(settled, before);
            }
            EXPECT_EQ(opened == newFolder, settled == whole);
            EXPECT_EQ(DatabaseMove::takeReports().isEmpty(), settled == whole);
            EXPECT_EQ(moveLeftovers(newFolder), QStringList());
            EXPECT_EQ(filesIn(oldFolder), oursBefore);
        }
    }
    EXPECT_GT(steps, 30);
}

// A plan file that names anything outside its folder is no plan of a move: a start settles
// nothing by it, and a file beside the folder keeps its name.
TEST_F(MoveIntoAnotherUsersFolder, APlanThatReachesOutOfItsFolderMovesNothing) {
    const QString outside = QDir::cleanPath(newFolder + "../Brief.odt");
    write(outside, "sein Brief ausserhalb");
    for (const QString& step : {QStringLiteral("aside\tf\t../Brief.odt\tHortalProjects.ht"),
                                "aside\tf\t" + outside + "\tweg.odt",
                                QStringLiteral("place\tf\tReports/../../Brief.odt\tx")}) {
        SCOPED_TRACE(step.toStdString());
        write(newFolder + DatabaseMove::kPlanFile,
              ("KV-Horatally Umzug 1\nmark\tm1\nsource\t" + oldFolder +
               "\nstamp\t2026-03-09 10-15-00\nstate\trenaming\n" + step + "\n")
                  .toUtf8());
        DatabaseMove::settleFolder(newFolder);
        EXPECT_TRUE(QFile::exists(outside));
        QFile::remove(newFolder + DatabaseMove::kPlanFile);
        EXPECT_EQ(filesIn(newFolder), hisBefore);
    }
}

// What belongs to a database of the target folder goes aside with it, also a journal whose
// database is gone: nothing of his lies beside ours under a name SQLite reads as ours.
TEST_F(MoveFolders, WhatBelongsToHisDatabaseGoesAsideWithIt) {
    const QString kept = "HortalProjects ersetzt 2026-03-09 10-15-00";
    const struct {
        QStringList his;
        QStringList keptAs;
    } cases[] = {
        {{"HortalProjects.ht-journal"}, {kept + ".ht-journal"}},
        {{"HortalProjects.ht", "HortalProjects.ht-wal", "HortalProjects.ht-shm"},
         {kept + ".ht", kept + ".ht-wal", kept + ".ht-shm"}},
        {{"HortalProjects.backup-journal"}, {kept + ".backup-journal"}},
    };
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.his.join(", ").toStdString());
        QDir(newFolder).removeRecursively();
        for (const QString& name : c.his)
            write(newFolder + name, "seine " + name.toUtf8());
        EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
        for (qsizetype i = 0; i < c.his.size(); ++i)
            EXPECT_EQ(read(newFolder + c.keptAs[i]), "seine " + c.his[i].toUtf8());
        EXPECT_EQ(QDir(newFolder).entryList({"HortalProjects.*"}, QDir::Files),
                  QStringList{"HortalProjects.ht"});
        EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
    }
    fw::Clock::setSource({});
}

// Two moves into one folder within the same second of the clock (the hour repeated in autumn, a
// clock set back) keep both databases they replaced.
TEST_F(MoveFolders, TwoMovesInOneSecondKeepBothDatabasesTheyReplaced) {
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 10, 25), QTime(2, 30)); });
    write(newFolder + "HortalProjects.ht", "seine Datenbank");
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    write(oldFolder + "HortalProjects.ht", "unsere neuere Datenbank");
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m2"));
    fw::Clock::setSource({});
    EXPECT_EQ(read(newFolder + "HortalProjects ersetzt 2026-10-25 02-30-00.ht"), "seine Datenbank");
    EXPECT_EQ(read(newFolder + "HortalProjects ersetzt 2026-10-25 02-30-00-2.ht"), "Datenbank");
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "unsere neuere Datenbank");
}

} // namespace
