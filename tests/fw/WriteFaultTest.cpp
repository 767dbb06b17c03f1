#include "fw/BufferedWrites.h"
#include "fw/BulkChange.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/PendingChanges.h"
#include "fw/SafeFile.h"
#include "fw/Savepoint.h"
#include "fw/WriteProblems.h"
#include "support/Immutable.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <list>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A database file whose disk fills up, or whose folder loses its write access, while a
// connection works on it: nothing the connection did may be lost, and the user hears of it once.
class WriteFaultTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        db.databaseFile = path(QStringLiteral("test.ht"));
        ASSERT_TRUE(db.createDatabaseFile());
        db.execute("CREATE TABLE t (v INTEGER)");
        db.commit();
        fw::WriteProblems::setListener([this](const QString& file, fw::WriteProblems::Cause cause) {
            const QHash<fw::WriteProblems::Cause, QString> word{
                {fw::WriteProblems::Cause::DiskFull, "voll: "},
                {fw::WriteProblems::Cause::NoWriteAccess, "gesperrt: "},
                {fw::WriteProblems::Cause::Locked, "belegt: "}};
            told << word.value(cause) + file;
        });
    }
    void TearDown() override {
        fw::SetWriteFault(fw::WriteFault::None);
        QCoreApplication::processEvents();
        fw::WriteProblems::setListener({});
        fw::WriteProblems::resolved();
        TempHome::TearDown();
    }

    void insert(int v) { db.execute("INSERT INTO t (v) VALUES (?)", {v}); }
    static QList<int> values(fw::Database& connection) {
        QList<int> result;
        for (fw::RecordSet rs = connection.select("SELECT v FROM t ORDER BY v"); !rs.eof();
             rs.moveNext())
            result << rs.idxField(1).toInt();
        return result;
    }
    // What another program finds in the file.
    QList<int> inFile() {
        fw::Database other;
        other.databaseFile = db.databaseFile;
        return other.connect() ? values(other) : QList<int>{-1};
    }
    // 1 reached the file, 2 waits in memory: the disk is full.
    void oneInFileTwoInMemory() {
        insert(1);
        db.commit();
        fw::SetWriteFault(fw::WriteFault::DiskFull);
        insert(2);
        db.commit();
        ASSERT_TRUE(db.keepsChangesInMemory());
    }
    QStringList toldNow() {
        QCoreApplication::processEvents();
        return told;
    }

    fw::Database db;
    // Inserts the values in a child process on a connection of its own, with the file taking no
    // writes from then on, and kills it (kill -9) right after the first commit that the file
    // refused. True when the child got that far.
    bool killedAfterTheFirstRefusedCommit(fw::WriteFault fault, const QList<int>& inserted) {
        db.close();
        const pid_t child = ::fork();
        if (child == 0) {
            fw::Database crashing;
            crashing.databaseFile = db.databaseFile;
            if (!crashing.connect())
                ::_exit(1);
            for (const int v : inserted)
                crashing.execute("INSERT INTO t (v) VALUES (?)", {v});
            fw::SetWriteFault(fault);
            crashing.commit();
            ::kill(::getpid(), crashing.keepsChangesInMemory() ? SIGKILL : SIGTERM);
            ::_exit(2);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }
    // The files that hold kept changes beside the database.
    QStringList keptFiles() const {
        return QDir(path()).entryList({QStringLiteral("*.kvhtpending*")}, QDir::Files);
    }
    static QByteArray bytesOf(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QStringList told;
};

TEST_F(WriteFaultTest, ChangesWaitInMemoryUntilTheFileTakesWritesAgain) {
    for (const fw::WriteFault fault : {fw::WriteFault::DiskFull, fw::WriteFault::NotWritable}) {
        SCOPED_TRACE(int(fault));
        db.execute("DELETE FROM t");
        // A scratch table of the connection, made before the disk fills.
        db.execute("CREATE TEMP TABLE IF NOT EXISTS scratch (v INTEGER)");
        db.execute("DELETE FROM temp.scratch");
        db.commit();
        told.clear();
        insert(1);
        db.commit();
        insert(2);
        fw::SetWriteFault(fault);
        {
            fw::Savepoint kept(db);
            db.execute("INSERT INTO temp.scratch (v) VALUES (3)");
            db.execute("INSERT INTO t (v) SELECT v FROM temp.scratch");
            kept.release();
        }
        {
            fw::Savepoint undone(db);
            insert(4);
        }
        db.commit();
        EXPECT_TRUE(db.keepsChangesInMemory());
        insert(5);
        db.commit();
        db.execute("VACUUM");
        EXPECT_EQ(values(db), (QList<int>{1, 2, 3, 5}));
        EXPECT_EQ(inFile(), QList<int>{1});
        // Told once, however often the commit fails.
        const QString name =
            (fault == fw::WriteFault::DiskFull ? "voll: " : "gesperrt: ") + db.databaseFile;
        EXPECT_EQ(toldNow(), QStringList{name});

        fw::SetWriteFault(fw::WriteFault::None);
        db.commit();
        EXPECT_FALSE(db.keepsChangesInMemory());
        EXPECT_EQ(inFile(), (QList<int>{1, 2, 3, 5}));
        insert(6);
        db.commit();
        EXPECT_EQ(inFile(), (QList<int>{1, 2, 3, 5, 6}));
        EXPECT_EQ(toldNow().size(), 1);
    }
}

TEST_F(WriteFaultTest, AFailingStatementRunsInMemoryAndItsSavepointStays) {
    db.execute("CREATE TABLE texts (s TEXT)");
    for (int i = 0; i < 100; ++i)
        db.execute("INSERT INTO texts (s) VALUES (?)", {QString(2000, QLatin1Char('a'))});
    insert(1);
    db.commit();
    fw::SetWriteFault(fw::WriteFault::DiskFull);
    {
        fw::Savepoint step(db);
        insert(2);
        // Changes more pages than the write buffer holds of their old contents: the failure
        // meets this statement.
        db.execute("UPDATE texts SET s = ?", {QString(2000, QLatin1Char('b'))});
        EXPECT_TRUE(db.keepsChangesInMemory());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM texts WHERE s LIKE 'b%'").toInt(), 100);
    }
    EXPECT_EQ(values(db), QList<int>{1});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM texts WHERE s LIKE 'b%'").toInt(), 0);
    insert(3);
    db.commit();
    fw::SetWriteFault(fw::WriteFault::None);
    db.commit();
    EXPECT_EQ(inFile(), (QList<int>{1, 3}));
}

TEST_F(WriteFaultTest, ARollbackInMemoryReturnsToTheLastCommitAndALaterFailureIsToldAgain) {
    oneInFileTwoInMemory();
    db.rollback();
    EXPECT_FALSE(db.keepsChangesInMemory());
    EXPECT_EQ(values(db), QList<int>{1});
    EXPECT_EQ(toldNow().size(), 1);

    insert(3);
    db.commit();
    EXPECT_EQ(toldNow().size(), 2);
    fw::SetWriteFault(fw::WriteFault::None);
    db.commit();
    EXPECT_EQ(inFile(), (QList<int>{1, 3}));
}

// The file or its folder made immutable under the open connection, as `chattr +i` does: the
// commit fails with the real file system's errors, the changes go on in memory (a rollback
// there returns to the last commit), and the first commit after the flag is lifted writes them.
TEST_F(WriteFaultTest, AFileOrFolderThatLosesItsWriteAccessKeepsTheChangesUntilItTakesWrites) {
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "folder" : "file");
        db.execute("DELETE FROM t");
        insert(1);
        db.commit();
        told.clear();
        Immutable locked(wholeFolder ? path(QString()) : db.databaseFile);
        ASSERT_TRUE(locked.active()) << "chattr +i is not possible here";
        insert(9);
        db.commit();
        ASSERT_TRUE(db.keepsChangesInMemory());
        // Given up while the file still takes no writes: back at the last commit, in memory.
        db.rollback();
        EXPECT_EQ(values(db), QList<int>{1});
        insert(2);
        db.commit();
        insert(3);
        db.commit();
        ASSERT_TRUE(db.keepsChangesInMemory());
        EXPECT_EQ(values(db), (QList<int>{1, 2, 3}));
        EXPECT_EQ(toldNow().value(0), "gesperrt: " + db.databaseFile);

        locked.lift();
        db.commit();
        EXPECT_FALSE(db.keepsChangesInMemory());
        EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
        fw::WriteProblems::resolved();
    }
}

// Another program reads the file, as a tool or a script may, and holds its read lock a while: a
// commit waits for the read to end. A read that outlasts the wait leaves the changes waiting in
// memory and in their file, the user is told that another program holds the file, and the first
// commit after the read writes them.
TEST_F(WriteFaultTest, ACommitWaitsForAnotherProgramsReadAndKeepsTheChangesWhileItLasts) {
    fw::Database reader;
    reader.databaseFile = db.databaseFile;
    const auto readAWhile = [&] {
        ASSERT_TRUE(reader.connect());
        // Its open transaction keeps the read lock until it ends.
        values(reader);
    };
    readAWhile();
    insert(1);
    std::thread ends([&] {
        QThread::msleep(300);
        reader.close();
    });
    db.commit();
    ends.join();
    EXPECT_FALSE(db.keepsChangesInMemory());
    EXPECT_EQ(inFile(), QList<int>{1});
    EXPECT_EQ(toldNow(), QStringList());

    reader.close();
    readAWhile();
    db.setBusyTimeout(200);
    insert(2);
    db.commit();
    ASSERT_TRUE(db.keepsChangesInMemory());
    EXPECT_EQ(values(db), (QList<int>{1, 2}));
    EXPECT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(toldNow(), QStringList{"belegt: " + db.databaseFile});

    reader.close();
    insert(3);
    db.commit();
    EXPECT_FALSE(db.keepsChangesInMemory());
    EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(keptFiles(), QStringList());
}

// The program ends without a word while its changes wait (kill -9, a power cut): what the
// commits kept, scratch tables and savepoints included, reaches the file at the next start, and
// only once.
TEST_F(WriteFaultTest, ChangesKeptByACommitSurviveACrashAndAreWrittenOnce) {
    insert(1);
    db.execute("CREATE TEMP TABLE scratch (v INTEGER)");
    db.execute("INSERT INTO temp.scratch (v) VALUES (20)");
    db.commit();
    db.close();
    {
        auto crashing = std::make_unique<fw::Database>();
        crashing->databaseFile = db.databaseFile;
        ASSERT_TRUE(crashing->connect());
        crashing->execute("CREATE TEMP TABLE scratch (v INTEGER)");
        crashing->execute("INSERT INTO temp.scratch (v) VALUES (2)");
        crashing->commit();
        // The changes are kept in the program's data folder, as the database's folder is locked.
        ASSERT_TRUE(QDir().mkpath(path(".local/share")));
        Immutable locked(path(QString()));
        ASSERT_TRUE(locked.active());
        crashing->execute("INSERT INTO t (v) SELECT v FROM temp.scratch");
        {
            fw::Savepoint undone(*crashing);
            crashing->execute("INSERT INTO t (v) VALUES (99)");
        }
        crashing->commit();
        ASSERT_TRUE(crashing->keepsChangesInMemory());
        crashing->execute("INSERT INTO t (v) VALUES (3)");
        crashing->commit();
        // Not kept by a commit: lost with the crash.
        crashing->execute("INSERT INTO t (v) VALUES (4)");
        // The crash: the connection is never closed.
        static_cast<void>(crashing.release());
    }
    fw::Database next;
    next.databaseFile = db.databaseFile;
    ASSERT_TRUE(next.connect());
    EXPECT_EQ(next.writeKeptChanges().size(), 0);
    EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(next.scalar("SELECT count(*) FROM sqlite_temp_master").toInt(), 0);
    next.close();
    ASSERT_TRUE(next.connect());
    EXPECT_EQ(next.writeKeptChanges().size(), 0);
    EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(keptFiles(), QStringList());
}

// The kept changes moved on into the program's data folder when the database's folder stopped
// taking writes and kept the first file of them: the next start writes the last file, which holds
// every change, and removes both.
TEST_F(WriteFaultTest, KeptChangesThatMovedOnFromAFolderThatTurnedReadOnlyAreWrittenWhole) {
    insert(1);
    db.commit();
    db.close();
    ASSERT_TRUE(QDir().mkpath(path(".local/share")));
    {
        auto crashing = std::make_unique<fw::Database>();
        crashing->databaseFile = db.databaseFile;
        ASSERT_TRUE(crashing->connect());
        Immutable file(db.databaseFile);
        ASSERT_TRUE(file.active()) << "chattr +i is not possible here";
        crashing->execute("INSERT INTO t (v) VALUES (2)");
        crashing->commit();
        ASSERT_TRUE(crashing->keepsChangesInMemory());
        ASSERT_EQ(keptFiles().size(), 1);
        Immutable folder(path(QString()));
        ASSERT_TRUE(folder.active());
        crashing->execute("INSERT INTO t (v) VALUES (3)");
        crashing->commit();
        folder.lift();
        file.lift();
        // The crash: the connection is never closed.
        static_cast<void>(crashing.release());
    }
    ASSERT_EQ(keptFiles().size(), 1) << "the first file stays beside the database";
    fw::Database next;
    next.databaseFile = db.databaseFile;
    ASSERT_TRUE(next.connect());
    EXPECT_EQ(next.writeKeptChanges().size(), 0) << "the first file is not set aside";
    EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
    for (const QString& kept : fw::PendingChanges::paths(db.databaseFile))
        EXPECT_FALSE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_EQ(keptFiles(), QStringList());
}

// The file made immutable while the temporary folder takes no writes either: the failed commit
// is undone in a copy of the file beside the database or in the program's own folders, and the
// changes wait in memory until the file takes writes again. Where the program's data folder and
// the runtime folder take none either, the copy goes beside the database.
TEST_F(WriteFaultTest, WithoutAWritableTemporaryFolderTheChangesStillWaitInMemory) {
    const QString temp = path("tmp");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString runtime = path("run");
    for (const QString& folder : {temp, data, runtime})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", oldTemp);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    });
    qputenv("TMPDIR", temp.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    for (const QStringList& closed : {QStringList{temp}, QStringList{temp, data, runtime}}) {
        SCOPED_TRACE(closed.join(", ").toStdString());
        db.execute("DELETE FROM t");
        insert(1);
        db.commit();
        {
            std::list<ReadOnlyFolder> noWrites;
            for (const QString& folder : closed)
                ASSERT_TRUE(noWrites.emplace_back(folder).active());
            Immutable locked(db.databaseFile);
            ASSERT_TRUE(locked.active()) << "chattr +i is not possible here";
            insert(2);
            db.commit();
            EXPECT_TRUE(db.keepsChangesInMemory());
            insert(3);
            db.commit();
            EXPECT_EQ(values(db), (QList<int>{1, 2, 3}));
            locked.lift();
            db.commit();
        }
        EXPECT_FALSE(db.keepsChangesInMemory());
        EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(QDir(path()).entryList({"kvht-*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList())
            << "the copy is removed once used";
    }
}

// A change of many rows is not kept row by row for the replay: when the file refuses it, in one
// of its statements or at its commit, the whole change is given up, the caller hears of it, and
// what came before it stays. Nothing waits then, and the user hears nothing of changes waiting
// until work after it waits in memory, as always.
TEST_F(WriteFaultTest, ABulkChangeTheFileRefusesIsGivenUpWhole) {
    db.execute("CREATE TABLE texts (s TEXT)");
    for (int i = 0; i < 100; ++i)
        db.execute("INSERT INTO texts (s) VALUES (?)", {QString(2000, QLatin1Char('a'))});
    db.commit();
    for (const bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "at the commit" : "in a statement");
        toldNow();
        told.clear();
        db.execute("DELETE FROM t");
        insert(1);
        {
            fw::BulkChange bulk(db);
            EXPECT_EQ(inFile(), QList<int>{1}) << "what came before is committed first";
            insert(2);
            fw::SetWriteFault(fw::WriteFault::DiskFull);
            if (atCommit) {
                EXPECT_THROW(bulk.commit(), fw::DatabaseError);
            } else {
                // Changes more pages than the write buffer holds: the failure meets this one.
                EXPECT_THROW(
                    db.execute("UPDATE texts SET s = ?", {QString(2000, QLatin1Char('b'))}),
                    fw::DatabaseError);
            }
        }
        EXPECT_EQ(values(db), QList<int>{1});
        EXPECT_EQ(db.scalar("SELECT count(*) FROM texts WHERE s LIKE 'b%'").toInt(), 0);
        EXPECT_FALSE(db.keepsChangesInMemory());
        EXPECT_EQ(toldNow(), QStringList()) << "the caller says why";

        insert(3);
        db.commit();
        EXPECT_TRUE(db.keepsChangesInMemory());
        EXPECT_EQ(toldNow(), QStringList{"voll: " + db.databaseFile});
        fw::SetWriteFault(fw::WriteFault::None);
        db.commit();
        EXPECT_EQ(inFile(), (QList<int>{1, 3}));
    }
}

// A change of many rows (a restore, an import) goes into the file only: it does not begin while
// the file takes no writes: whether the changes waited in memory already or the commit before it
// met the fault, it throws with the cause of the refused write, and what waited goes on waiting
// until the file takes writes again.
TEST_F(WriteFaultTest, ABulkChangeForTheFileOnlyIsNotBegunWhileChangesWait) {
    const auto inFileOnly = [this] {
        try {
            fw::BulkChange bulk(db);
            insert(9);
            bulk.commit();
        } catch (const fw::DatabaseError& error) {
            return error.code();
        }
        return 0;
    };
    oneInFileTwoInMemory();
    EXPECT_TRUE(fw::WriteProblems::isDiskFull(inFileOnly())) << "the changes waited already";
    insert(3);
    EXPECT_TRUE(fw::WriteProblems::isDiskFull(inFileOnly()))
        << "the commit before it could not write them";
    EXPECT_TRUE(db.keepsChangesInMemory());
    EXPECT_FALSE(db.inBulkChange());
    EXPECT_EQ(values(db), (QList<int>{1, 2, 3}));
    fw::SetWriteFault(fw::WriteFault::None);
    EXPECT_EQ(inFileOnly(), 0);
    EXPECT_EQ(inFile(), (QList<int>{1, 2, 3, 9}));

    // The first refused write, met by the commit before it.
    db.execute("DELETE FROM t");
    db.commit();
    insert(1);
    fw::SetWriteFault(fw::WriteFault::NotWritable);
    const int code = inFileOnly();
    EXPECT_TRUE(fw::WriteProblems::isWriteFailure(code));
    EXPECT_FALSE(fw::WriteProblems::isDiskFull(code));
    EXPECT_TRUE(db.keepsChangesInMemory());
    EXPECT_EQ(values(db), QList<int>{1});
    fw::SetWriteFault(fw::WriteFault::None);
    db.commit();
    EXPECT_EQ(inFile(), QList<int>{1});
}

// Once committed, a bulk change is in the file, and the connection keeps the next changes for a
// replay again.
TEST_F(WriteFaultTest, AfterABulkChangeChangesWaitInMemoryAgain) {
    {
        fw::BulkChange bulk(db);
        insert(1);
        bulk.commit();
    }
    EXPECT_EQ(inFile(), QList<int>{1});
    insert(2);
    fw::SetWriteFault(fw::WriteFault::DiskFull);
    db.commit();
    EXPECT_TRUE(db.keepsChangesInMemory());
    fw::SetWriteFault(fw::WriteFault::None);
    db.commit();
    EXPECT_EQ(inFile(), (QList<int>{1, 2}));
}

// Killed right after the first commit that the file refused, before any later commit: that
// commit kept the changes already, and the next start writes them.
TEST_F(WriteFaultTest, AKillRightAfterTheFirstRefusedCommitLosesNothingOfIt) {
    insert(1);
    db.commit();
    for (const fw::WriteFault fault : {fw::WriteFault::DiskFull, fw::WriteFault::NotWritable}) {
        SCOPED_TRACE(int(fault));
        ASSERT_TRUE(killedAfterTheFirstRefusedCommit(fault, {2, 3}));
        EXPECT_EQ(inFile(), QList<int>{1});
        ASSERT_EQ(keptFiles().size(), 1);
        fw::Database next;
        next.databaseFile = db.databaseFile;
        ASSERT_TRUE(next.connect());
        EXPECT_EQ(next.writeKeptChanges().size(), 0);
        EXPECT_EQ(inFile(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(keptFiles(), QStringList());
        next.execute("DELETE FROM t WHERE v > 1");
        next.commit();
    }
}

// Kept changes belong to the state of the file they were kept for. A file put in its place
// before the next start takes none of them: an earlier copy, the state a commit that the disk
// lost is rolled back to, not even the safety copy of that very state. Nor does a kept file that
// does not open with the key. Such a file is never removed: it is set aside whole beside the
// database under a dated name, out of the way of later keeping, and the start hears of it.
TEST_F(WriteFaultTest, KeptChangesThatDoNotFitAreSetAsideWhole) {
    insert(1);
    db.commit();
    const QString earlier = path(QStringLiteral("früher.ht"));
    ASSERT_TRUE(QFile::copy(db.databaseFile, earlier));
    insert(2);
    db.commit();
    const QString safetyCopy = path(QStringLiteral("Sicherheitskopie.ht"));
    fw::Database::copyFile(db.databaseFile, safetyCopy, db.encryptionKey, 1000);
    using Why = fw::UnwrittenChanges::Why;
    // The database keeps no lineage: what it holds tells only that its state is gone.
    const QString changedSince = QStringLiteral("changed since");
    const struct {
        const char* what;
        QString replacement; // of the database, or changedSince; none: the kept file is damaged
        QList<int> holds;
        Why why;
    } cases[] = {{"an earlier copy, or the last commit rolled back", earlier, {1}, Why::StateGone},
                 {"another connection's commit since", changedSince, {1, 2, 5}, Why::StateGone},
                 {"the kept file damaged", QString(), {1, 2}, Why::Unreadable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(killedAfterTheFirstRefusedCommit(fw::WriteFault::DiskFull, {7}));
        ASSERT_EQ(keptFiles().size(), 1);
        const QString kept = path(keptFiles().first());
        if (c.replacement == changedSince) {
            fw::Database other;
            other.databaseFile = db.databaseFile;
            ASSERT_TRUE(other.connect());
            other.execute("INSERT INTO t (v) VALUES (5)");
            other.commit();
        } else if (c.replacement.isEmpty()) {
            QFile damaged(kept);
            ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
            damaged.write(QByteArray(64, 'x'));
        } else {
            ASSERT_TRUE(QFile::remove(db.databaseFile));
            ASSERT_TRUE(QFile::copy(c.replacement, db.databaseFile));
        }
        const QByteArray keptBytes = bytesOf(kept);

        fw::Database next;
        next.databaseFile = db.databaseFile;
        ASSERT_TRUE(next.connect());
        const QList<fw::UnwrittenChanges> unwritten = next.writeKeptChanges();
        next.close();
        EXPECT_EQ(inFile(), c.holds);
        ASSERT_EQ(unwritten.size(), 1);
        EXPECT_EQ(unwritten[0].why, c.why);
        EXPECT_TRUE(unwritten[0].setAside);
        EXPECT_EQ(unwritten[0].changes.size(), c.why == Why::Unreadable ? 0 : 1);
        EXPECT_TRUE(unwritten[0].lastKept.isValid());
        const QString aside = QFileInfo(unwritten[0].file).fileName();
        EXPECT_TRUE(aside.startsWith("test nicht gespeichert ")) << aside.toStdString();
        EXPECT_EQ(keptFiles(), QStringList{aside}) << "no file under the name of kept changes";
        EXPECT_EQ(bytesOf(unwritten[0].file), keptBytes);
        ASSERT_TRUE(QFile::remove(unwritten[0].file));
        ASSERT_TRUE(QFile::remove(db.databaseFile));
        ASSERT_TRUE(QFile::copy(safetyCopy, db.databaseFile));
    }
}

// Kept changes fit a database by what it holds, not by its bytes: the safety copy of the last
// commit, written page by page anew, takes them once.
TEST_F(WriteFaultTest, KeptChangesGoIntoACopyThatHoldsTheirState) {
    insert(1);
    db.commit();
    const QString safetyCopy = path(QStringLiteral("Sicherheitskopie.ht"));
    fw::Database::copyFile(db.databaseFile, safetyCopy, db.encryptionKey, 1000);
    ASSERT_NE(bytesOf(safetyCopy), bytesOf(db.databaseFile));
    ASSERT_TRUE(killedAfterTheFirstRefusedCommit(fw::WriteFault::DiskFull, {7}));
    ASSERT_TRUE(QFile::remove(db.databaseFile));
    ASSERT_TRUE(QFile::copy(safetyCopy, db.databaseFile));

    fw::Database next;
    next.databaseFile = db.databaseFile;
    ASSERT_TRUE(next.connect());
    EXPECT_TRUE(next.writeKeptChanges().isEmpty());
    next.close();
    EXPECT_EQ(inFile(), (QList<int>{1, 7}));
    EXPECT_EQ(keptFiles(), QStringList());
}

// Kept changes that fit but that the database refuses as the start writes them stay whole, set
// aside with the database's reason.
TEST_F(WriteFaultTest, KeptChangesTheDatabaseRefusesAreSetAsideWithTheReason) {
    insert(1);
    db.commit();
    ASSERT_TRUE(killedAfterTheFirstRefusedCommit(fw::WriteFault::DiskFull, {7}));
    ASSERT_EQ(keptFiles().size(), 1);
    fw::Database next;
    next.databaseFile = db.databaseFile;
    ASSERT_TRUE(next.connect());
    // A rule of this connection alone, which leaves the file as the changes were kept for.
    next.execute("CREATE TEMP TRIGGER refused BEFORE INSERT ON main.t BEGIN "
                 "SELECT RAISE(ABORT, 'abgelehnt'); END");
    const QList<fw::UnwrittenChanges> unwritten = next.writeKeptChanges();
    next.close();
    EXPECT_EQ(inFile(), QList<int>{1});
    ASSERT_EQ(unwritten.size(), 1);
    EXPECT_EQ(unwritten[0].why, fw::UnwrittenChanges::Why::Refused);
    EXPECT_EQ(unwritten[0].cause, "abgelehnt");
    EXPECT_EQ(unwritten[0].changes.size(), 1);
    EXPECT_EQ(keptFiles(), QStringList{QFileInfo(unwritten[0].file).fileName()});
}

// Kept changes that meet another program's lock as the start writes them, held past the wait,
// wait in memory as changes the file takes no writes for, the user hears why, and the first
// commit after the lock writes them once.
TEST_F(WriteFaultTest, KeptChangesThatMeetAnotherProgramsLockWaitUntilItEnds) {
    insert(1);
    db.commit();
    ASSERT_TRUE(killedAfterTheFirstRefusedCommit(fw::WriteFault::DiskFull, {7}));
    fw::Database next;
    next.databaseFile = db.databaseFile;
    ASSERT_TRUE(next.connect());
    next.setBusyTimeout(200);
    fw::Database other;
    other.databaseFile = db.databaseFile;
    ASSERT_TRUE(other.connect());
    other.execute("INSERT INTO t (v) VALUES (5)");
    EXPECT_TRUE(next.writeKeptChanges().isEmpty());
    EXPECT_TRUE(next.keepsChangesInMemory());
    EXPECT_EQ(values(next), (QList<int>{1, 7}));
    EXPECT_EQ(toldNow(), QStringList{"belegt: " + db.databaseFile});
    other.rollback();
    other.close();
    next.commit();
    EXPECT_FALSE(next.keepsChangesInMemory());
    next.close();
    EXPECT_EQ(inFile(), (QList<int>{1, 7}));
    EXPECT_EQ(keptFiles(), QStringList());
}

// Every connection that writes makes its commits durable: the folder is synced once the
// journal is gone, or a disk lost right after the commit could bring the journal back and the
// next open roll the commit back.
TEST_F(WriteFaultTest, EveryCommitReachesTheDiskWhole) {
    constexpr int kExtra = 3;
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), kExtra) << "a file made";
    fw::Database opened;
    opened.databaseFile = db.databaseFile;
    ASSERT_TRUE(opened.connect());
    EXPECT_EQ(opened.scalar("PRAGMA synchronous").toInt(), kExtra) << "a file opened";
    opened.close();
    QStringList synced;
    fw::SafeFile::watchSyncs([&synced](const QString& folder) { synced << folder; });
    const auto stop = qScopeGuard([] { fw::SafeFile::watchSyncs({}); });
    oneInFileTwoInMemory();
    EXPECT_EQ(synced.join('\n').toStdString(), QDir::cleanPath(path()).toStdString())
        << "the new file of kept changes";
    fw::SetWriteFault(fw::WriteFault::None);
    db.commit();
    ASSERT_FALSE(db.keepsChangesInMemory());
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), kExtra) << "the file taken up again";
}

} // namespace
