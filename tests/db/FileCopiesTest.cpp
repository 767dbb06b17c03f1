#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/LogRows.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/PendingChanges.h"
#include "fw/SafeFile.h"
#include "support/FolderChecksums.h"
#include "support/TableDump.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>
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
    // Its journal goes with it: rolled back into the copy, it would mix two databases.
    write(folder() + "HortalProjects.ht-journal", "Journal");
    EXPECT_TRUE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);
    const QStringList aside = QDir(folder()).entryList({"HortalProjects unlesbar *.ht"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(folder() + aside[0]), "unlesbar");
    EXPECT_EQ(read(folder() + aside[0] + "-journal"), "Journal");
    EXPECT_FALSE(QFileInfo::exists(folder() + "HortalProjects.ht-journal"));
}

// Every copy is on the disk before it takes its name, and the name with its folder: a disk lost
// right after leaves no empty safety copy, plug-in copy or restored database under the name.
TEST_F(FileCopies, CopiesReachTheDiskBeforeAndWithTheirNames) {
    write(folder() + "PlugInDB.ht", "Erweiterungen");
    QStringList synced;
    fw::SafeFile::watchSyncs([&synced](const QString& path) { synced << path; });
    const auto stop = qScopeGuard([] { fw::SafeFile::watchSyncs({}); });
    const QString named = QDir::cleanPath(folder());
    const auto lines = [](const QStringList& paths) { return paths.join('\n').toStdString(); };

    // The safety copy is synced by the database's own commit.
    CProjects().CreateBackupDB(folder(), false);
    EXPECT_EQ(lines(synced), lines({named, folder() + "PlugInDB.backup.kvhttmp", named}));

    synced.clear();
    write(folder() + "HortalProjects.ht", "unlesbar");
    EXPECT_TRUE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(lines(synced), lines({named, folder() + "HortalProjects.ht.kvhttmp", named}))
        << "the unreadable file set aside, the copy put in its place";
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

// Every file and every folder of the folder and its subfolders with the files' checksums: equal
// texts mean that nothing in it changed, nor was a folder left behind.
std::string everything(const QString& folder) {
    QStringList folders;
    QDirIterator found(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        folders << QDir(folder).relativeFilePath(found.next()) + "/";
    folders.sort();
    return filesIn(folder) + "\n" + folders.join('\n').toStdString();
}

QByteArray sealed(const QByteArray& body) {
    return body + "end\t" + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() +
           "\n";
}

TEST_F(MoveFolders, FilesAndReportsAreCopiedAndTheNextStartFindsTheNewFolder) {
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
    EXPECT_EQ(read(oldFolder + "HortalProjects.ht"), "Datenbank"); // the old folder keeps it
    EXPECT_FALSE(QFile::exists(newFolder + "PlugInDB.ht"));
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Rechnung.krpt"), "Bericht");
    EXPECT_TRUE(QFile::exists(oldFolder + "Reports/Rechnung/Rechnung.krpt"));
    EXPECT_EQ(iniLine(), newFolder + "\n");
    EXPECT_EQ(moveLeftovers(newFolder), QStringList());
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

// A folder that holds a database, any file of one, or a report file of the name of one of ours
// with other bytes is no target: the move makes nothing there, and what stopped it is named.
TEST_F(MoveFolders, AnythingOursWouldReplaceStopsTheMove) {
    const QString pending = QDir(newFolder).relativeFilePath(
        fw::PendingChanges::paths(newFolder + "HortalProjects.ht").first());
    const struct {
        QStringList his;
        QStringList found; // when it differs from his
    } cases[] = {
        {{"HortalProjects.ht"}, {}},
        {{"HortalProjects.backup"}, {}},
        {{"HortalProjects.ht-journal"}, {}},
        {{"HortalProjects.ht", "HortalProjects.ht-wal", "HortalProjects.ht-shm"}, {}},
        {{"HortalProjects.backup-journal"}, {}},
        {{pending}, {}},
        {{"PlugInDB.ht"}, {}},
        {{"PlugInDB.backup"}, {}},
        {{"Reports/Rechnung/Rechnung.krpt"}, {}},
        {{"Reports/Rechnung"}, {}}, // a file where ours is a folder
        {{"Reports"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.his.join(", ").toStdString());
        QDir(newFolder).removeRecursively();
        for (const QString& name : c.his)
            write(newFolder + name, "seine " + name.toUtf8());
        const std::string before = everything(newFolder);
        EXPECT_EQ(DatabaseMove::blockers(oldFolder, newFolder), c.his);
        EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
        EXPECT_EQ(everything(newFolder), before);
        EXPECT_FALSE(QFile::exists(fw::Folders::preferences() + "KVDB.ini"));
    }
}

// Report files of the same bytes are left as they are, files only the folder has stay, and ours
// take the names that are free.
TEST_F(MoveFolders, ReportFilesOfTheSameBytesStayAndOursTakeTheFreeNames) {
    write(oldFolder + "Reports/Kopf.png", "unser Kopf");
    write(oldFolder + "Reports/Rechnung Resources/Logo.png", "unser Logo");
    write(newFolder + "Reports/Rechnung/Rechnung.krpt", "Bericht");
    write(newFolder + "Reports/Rechnung/Nur seins.txt", "seins");
    const QDateTime his = QFileInfo(newFolder + "Reports/Rechnung/Rechnung.krpt").lastModified();
    EXPECT_EQ(DatabaseMove::blockers(oldFolder, newFolder), QStringList());
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder, "m1"));
    EXPECT_EQ(QFileInfo(newFolder + "Reports/Rechnung/Rechnung.krpt").lastModified(), his);
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Nur seins.txt"), "seins");
    EXPECT_EQ(read(newFolder + "Reports/Kopf.png"), "unser Kopf");
    EXPECT_EQ(read(newFolder + "Reports/Rechnung Resources/Logo.png"), "unser Logo");
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
    EXPECT_EQ(moveLeftovers(newFolder), QStringList());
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

// The other user's folder, which holds no database: report files of his with the same bytes as
// ours, files and folders only he has, and none of ours, which the move adds, some in folders it
// creates.
class MoveIntoAnotherUsersFolder : public MoveFolders {
protected:
    void SetUp() override {
        MoveFolders::SetUp();
        prepare(12);
    }
    // With fewer templates and without a safety copy, for the tables that stop the move at each
    // of its steps: a copy of a database file is checked with the key, which takes its time.
    void prepare(int templateCount) {
        templates = templateCount;
        fill();
        oursBefore = everything(oldFolder);
        hisBefore = everything(newFolder);
    }
    void TearDown() override {
        DatabaseMove::setInterruption({});
        DatabaseMove::takeReports();
        DatabaseMove::takeNoteReports({});
        MoveFolders::TearDown();
    }
    void fill() {
        QDir(oldFolder).removeRecursively();
        QDir(newFolder).removeRecursively();
        write(oldFolder + "HortalProjects.ht", "unsere Datenbank");
        if (templates > 2)
            write(oldFolder + "HortalProjects.backup", "unsere Sicherung");
        const QString ours = oldFolder + "Reports/";
        const QString his = newFolder + "Reports/";
        for (int i = 1; i <= templates; ++i) {
            const QString name = QStringLiteral("Vorlage %1.krpt").arg(i);
            write(ours + name, "die " + name.toUtf8());
            write(his + name, "die " + name.toUtf8());
        }
        write(ours + "Global Resources/InvoiceNumber.kinp", "1042\n");
        write(his + "Global Resources/OfferNumber.kinp", "0077\n");
        write(ours + "Rechnung.krpt", "unsere Rechnung");
        write(ours + "Rechnung Resources/Logo.png", "unser Logo");
        write(ours + "Kanzlei/Brief.krpt", "unser Brief");
        write(his + "Kanzlei/Notiz.txt", "seine Notiz");
        write(ours + "Neu/Tief/Kopf.png", "unser Kopf");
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
    // The move killed once the step stop lets it go no further.
    void killWhen(const std::function<bool()>& stop) {
        DatabaseMove::setInterruption(
            [stop](int) { return stop() ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go; });
        ASSERT_FALSE(move());
        DatabaseMove::setInterruption({});
    }
    // The start of the user who moved: the folder whose database it opens.
    QString moversStart() {
        DatabaseMove::settleNotedMove();
        const QString folder = iniLine() == newFolder + "\n" ? newFolder : oldFolder;
        DatabaseMove::settleFolder(folder);
        noteTold += DatabaseMove::takeNoteReports(folder);
        return folder;
    }
    // What the starts since the last call told: of the folder, then of the noted move.
    QStringList startsTold() { return DatabaseMove::takeReports() + std::exchange(noteTold, {}); }
    QString plan() const { return newFolder + DatabaseMove::kPlanFile; }
    // His start in his folder, or the mover's, which stays in its own folder.
    void startOf(bool his) {
        if (his)
            DatabaseMove::settleFolder(newFolder);
        else
            EXPECT_EQ(moversStart(), oldFolder);
    }

    int templates = 12;
    QStringList noteTold;
    std::string oursBefore;
    std::string hisBefore;
};

// Every step of the move that fails leaves both folders as they were: every file of his with its
// own bytes, nothing of ours beside them, no folder of ours left, and the next start stays on the
// old folder.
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
        EXPECT_EQ(everything(newFolder), hisBefore);
        EXPECT_EQ(everything(oldFolder), oursBefore);
        EXPECT_FALSE(QFile::exists(fw::Folders::preferences() + "KVDB.ini"));
    }
    EXPECT_GT(steps, 15);
}

// His file that takes one of the names while the move copies is never replaced: the move gives
// up, takes back only what it made, and the next start says that it did not move.
TEST_F(MoveIntoAnotherUsersFolder, AFileThatTakesAFreeNameMeanwhileIsNeverReplaced) {
    const QString name = newFolder + "Reports/Rechnung.krpt";
    DatabaseMove::setInterruption([&](int) {
        if (QFile::exists(name + ".m1.kvhtmove") && !QFile::exists(name))
            write(name, "seine Rechnung, eben gespeichert");
        return DatabaseMove::Stop::Go;
    });
    EXPECT_FALSE(move());
    DatabaseMove::setInterruption({});
    EXPECT_EQ(read(name), "seine Rechnung, eben gespeichert");
    QFile::remove(name);
    EXPECT_EQ(everything(newFolder), hisBefore);
    EXPECT_EQ(moversStart(), oldFolder);
    const QStringList told = startsTold();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("schon angelegt hatte, ist wieder entfernt: jede Datei dort ist "
                                 "wieder, wie sie vorher war."))
        << told[0].toStdString();
}

// A move killed after any of its steps: the next start, the mover's or the other user's in his
// folder, whichever comes first, finds that folder as it was or with the move whole, and no
// staged copy, plan or created folder stays; the mover's start opens the new folder only when the
// move is whole.
TEST_F(MoveIntoAnotherUsersFolder, AMoveKilledAtAnyStepIsSettledByTheNextStart) {
    prepare(2);
    ASSERT_TRUE(move());
    const std::string whole = everything(newFolder);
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
                const std::string settled = everything(newFolder);
                EXPECT_TRUE(settled == hisBefore || settled == whole);
                EXPECT_EQ(startsTold().size(), killed == 1 ? 0 : 1);
            }
            const std::string before = everything(newFolder);
            const QString opened = moversStart();
            const std::string settled = everything(newFolder);
            EXPECT_TRUE(settled == hisBefore || settled == whole);
            if (hisStartFirst) {
                EXPECT_EQ(settled, before);
            }
            EXPECT_EQ(opened == newFolder, settled == whole);
            EXPECT_EQ(startsTold().isEmpty(), settled == whole);
            EXPECT_EQ(everything(oldFolder), oursBefore);
        }
    }
    EXPECT_GT(steps, 15);
}

// The move killed once it began to place its copies; then the other user tidied the staged
// copies away as a crash's leftovers and put his own database and invoice template there. No
// start removes them: the plan proves neither is the move's, so nothing changes, and each start
// names the folder, the plan and what stands in the way.
TEST_F(MoveIntoAnotherUsersFolder, FilesOfHisUnderTheNamesOfALeftPlanStay) {
    killWhen([this] { return read(plan()).contains("state\tplacing"); });
    for (const QString& left : moveLeftovers(newFolder)) {
        if (left.endsWith(".kvhtmove")) {
            ASSERT_TRUE(QFile::remove(left));
        }
    }
    write(newFolder + "HortalProjects.ht", "seine Datenbank, 144 Buchungen");
    write(newFolder + "Reports/Rechnung.krpt", "seine Rechnung");
    const std::string tidied = everything(newFolder);
    for (const bool his : {true, false, true}) {
        SCOPED_TRACE(his ? "his start" : "the mover's start");
        startOf(his);
        EXPECT_EQ(everything(newFolder), tidied);
        const QString told = startsTold().join('\n');
        EXPECT_TRUE(told.contains("Im Ordner „" + newFolder +
                                  "“ liegt ein unterbrochenes Verschieben einer Datenbank, das "
                                  "KV-Horatally nicht sicher rückgängig machen oder abschließen "
                                  "kann: "))
            << told.toStdString();
        EXPECT_TRUE(told.contains("„Reports/Rechnung.krpt“ hat nicht den Inhalt, den das "
                                  "Verschieben dort abgelegt hat; "))
            << told.toStdString();
        EXPECT_TRUE(told.contains("„HortalProjects.ht“ hat nicht den Inhalt"))
            << told.toStdString();
        EXPECT_TRUE(told.contains("Deshalb wurde dort nichts verändert. Zu diesem Verschieben "
                                  "gehören dort: „KV-Horatally Umzug.kvhtplan“."))
            << told.toStdString();
    }
}

// After a kill he saves files of his there: one in a folder the move created, one under a name
// the move had placed and its undoing, killed too, had removed again. No start removes them, and
// the starts take back the rest of the move.
TEST_F(MoveIntoAnotherUsersFolder, WhatHeSavesThereAfterAKillStaysAtEveryStart) {
    prepare(2);
    const std::string hisFiles = filesIn(newFolder);
    const struct {
        const char* saved;
        const char* placedAtTheKill;
        bool undoingKilled; // once it removed the name he saves under
    } cases[] = {
        {"Reports/Neu/Tief/Seine Skizze.png", "Reports/Neu/Tief/Kopf.png", false},
        {"Reports/Rechnung.krpt", "Reports/Rechnung.krpt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        fill();
        const QString saved = newFolder + c.saved;
        killWhen([&] { return QFile::exists(newFolder + c.placedAtTheKill); });
        if (c.undoingKilled) {
            DatabaseMove::setInterruption([&](int) {
                return read(plan()).contains("state\tundoing") && !QFile::exists(saved)
                           ? DatabaseMove::Stop::Kill
                           : DatabaseMove::Stop::Go;
            });
            DatabaseMove::settleFolder(newFolder);
            DatabaseMove::setInterruption({});
            startsTold();
            ASSERT_TRUE(QFile::exists(plan()));
        }
        write(saved, "seine Datei");
        for (const bool his : {true, false, true}) {
            SCOPED_TRACE(his ? "his start" : "the mover's start");
            startOf(his);
            startsTold();
            EXPECT_EQ(read(saved).toStdString(), "seine Datei");
        }
        EXPECT_EQ(moveLeftovers(newFolder), QStringList());
        QFile::remove(saved);
        EXPECT_EQ(filesIn(newFolder), hisFiles);
    }
}

// A quit killed between a new text of the plan and its rename leaves that text beside the plan,
// as is a start's undoing killed there; an earlier version left it under a name of chance. The
// next start, his or the mover's, removes it with the rest of the move and says that all is as
// before. A file of such a name that it cannot prove the move's (a cut text) stays, and the start
// names it and never says that every file there is as before.
TEST_F(MoveIntoAnotherUsersFolder, APlanTextLeftByAKillGoesWithTheMoveOrIsNamed) {
    prepare(2);
    const QString text = plan() + ".m1";
    const QString chance = plan() + ".Xq3TzA";
    const auto textIn = [&](const QByteArray& state) {
        return [&text, state] { return read(text).contains("state\t" + state); };
    };
    const struct {
        const char* moment;
        std::function<bool()> killed;
        std::function<bool()> undoingKilled; // his start's, before the next
        std::function<void()> then;
        const char* stays;
    } cases[] = {
        {"the placing plan", textIn("placing"), {}, {}, nullptr},
        {"the undoing plan",
         [this] { return read(plan()).contains("state\tplacing"); },
         textIn("undoing"),
         {},
         nullptr},
        {"the placing plan under a name of chance",
         textIn("placing"),
         {},
         [&] { QFile::rename(text, chance); },
         nullptr},
        {"a cut text under a name of chance",
         textIn("placing"),
         {},
         [&] { write(chance, read(text).left(40)); },
         "KV-Horatally Umzug.kvhtplan.Xq3TzA"},
    };
    for (const auto& c : cases) {
        for (const bool hisFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.moment) +
                         (hisFirst ? ", his start" : ", the mover's start"));
            fill();
            killWhen(c.killed);
            if (c.undoingKilled) {
                DatabaseMove::setInterruption([&](int) {
                    return c.undoingKilled() ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go;
                });
                DatabaseMove::settleFolder(newFolder);
                DatabaseMove::setInterruption({});
                startsTold();
            }
            ASSERT_TRUE(QFile::exists(text));
            if (c.then)
                c.then();
            startOf(hisFirst);
            const QString told = startsTold().join('\n');
            EXPECT_EQ(QDir(newFolder).entryList({"*.kvhtplan*"}).join(", ").toStdString(),
                      c.stays ? c.stays : "");
            EXPECT_TRUE(told.contains("wie sie vorher war") || c.stays) << told.toStdString();
            if (c.stays) {
                EXPECT_FALSE(told.contains("jede Datei dort ist wieder")) << told.toStdString();
                EXPECT_TRUE(told.contains("sich aber keinem Verschieben sicher zuordnen lässt: „" +
                                          QString(c.stays) + "“."))
                    << told.toStdString();
                QFile::remove(chance);
            }
            EXPECT_EQ(everything(newFolder), hisBefore);
            EXPECT_EQ(everything(oldFolder), oursBefore);
            moversStart();
            startsTold();
        }
    }
}

// A left plan that a start cannot read (cut, emptied, a line it does not know, a line that
// reaches out of the folder, a line naming his file) changes nothing, in the folder or beside it:
// each start names the folder, the plan and the staged copies and placed files there, and the
// plan stays for the user to decide.
TEST_F(MoveIntoAnotherUsersFolder, APlanThatCannotBeReadChangesNothingAndIsTold) {
    const QString outside = QDir::cleanPath(newFolder + "../Brief.odt");
    write(outside, "sein Brief außerhalb");
    const QByteArray brief = read(outside);
    // Sealed anew after a line was added, as one who knows the format would.
    const auto withLine = [](const QByteArray& line) {
        return [line](const QByteArray& text) {
            const QByteArray body = text.left(text.lastIndexOf("end\t"));
            return sealed(body + line + "\n");
        };
    };
    const QByteArray hisSum =
        QCryptographicHash::hash("nur seiner", QCryptographicHash::Sha256).toHex();
    const struct {
        const char* change;
        std::function<QByteArray(const QByteArray&)> changed;
        const char* why;
    } cases[] = {
        {"cut in half", [](const QByteArray& text) { return text.left(text.size() / 2); },
         "ist unvollständig oder verändert"},
        {"cut after a line",
         [](const QByteArray& text) { return text.left(text.lastIndexOf("end\t")); },
         "ist unvollständig oder verändert"},
        {"emptied", [](const QByteArray&) { return QByteArray(); },
         "ist unvollständig oder verändert"},
        // Read as whole, it would send the mover's start to a database that is only staged.
        {"its state set to whole, its end line kept",
         [](QByteArray text) { return text.replace("state\tplacing", "state\twhole"); },
         "ist unvollständig oder verändert"},
        {"a line added by hand",
         [hisSum](const QByteArray& text) {
             return text + "file\tReports/Eigener Bericht.krpt\t10\t" + hisSum + "\n";
         },
         "ist unvollständig oder verändert"},
        {"an unknown line", withLine("aside\tf\tReports/Eigener Bericht.krpt\tweg.krpt"),
         "ist unvollständig oder verändert"},
        {"a line reaching out by ..", withLine("file\t../Brief.odt\t21\t" + hisSum),
         "ist unvollständig oder verändert"},
        {"an absolute path", withLine("file\t" + outside.toUtf8() + "\t21\t" + hisSum),
         "ist unvollständig oder verändert"},
        {"a line naming his file with other bytes",
         withLine("file\tReports/Eigener Bericht.krpt\t10\t" +
                  QCryptographicHash::hash("ein anderer", QCryptographicHash::Sha256).toHex()),
         "„Reports/Eigener Bericht.krpt“ hat nicht den Inhalt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fill();
        // Killed with the reports placed and the databases still staged.
        killWhen([this] { return QFile::exists(newFolder + "Reports/Rechnung.krpt"); });
        write(plan(), c.changed(read(plan())));
        const std::string left = everything(newFolder);
        for (const bool his : {false, true, false}) {
            startOf(his);
            EXPECT_EQ(everything(newFolder), left);
            EXPECT_EQ(read(outside), brief);
            const QString told = startsTold().join('\n');
            EXPECT_TRUE(
                told.contains("Im Ordner „" + newFolder + "“ liegt ein unterbrochenes Verschieben"))
                << told.toStdString();
            EXPECT_TRUE(told.contains(c.why)) << told.toStdString();
            EXPECT_TRUE(told.contains("„KV-Horatally Umzug.kvhtplan“")) << told.toStdString();
            EXPECT_TRUE(told.contains("„HortalProjects.ht.m1.kvhtmove“")) << told.toStdString();
        }
    }
}

} // namespace
