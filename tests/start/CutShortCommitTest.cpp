#include "fw/Database.h"
#include "start/StartSupport.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A booking's commit as the program makes it: the booking, and the commit's count.
const QString kBooking = QStringLiteral("BEGIN;\n"
                                        "CREATE TEMP TABLE b AS SELECT * FROM T_SysActionLog "
                                        "ORDER BY TKey DESC LIMIT 1;\n"
                                        "UPDATE b SET TKey = TKey + 1;\n"
                                        "INSERT INTO T_SysActionLog SELECT * FROM b;\n"
                                        "UPDATE T_SysDatabaseLineage SET iCommits = iCommits + 1;\n"
                                        "COMMIT;\n");
// Many bookings made and deleted again, as a user's database has them: the free pages they leave
// take a commit's new pages, and the file keeps its size.
const QString kFreePages = QStringLiteral(
    "CREATE TEMP TABLE m AS SELECT * FROM T_SysActionLog ORDER BY TKey DESC LIMIT 1;\n"
    "INSERT INTO m SELECT * FROM m;\nINSERT INTO m SELECT * FROM m;\n"
    "INSERT INTO m SELECT * FROM m;\nINSERT INTO m SELECT * FROM m;\n"
    "INSERT INTO m SELECT * FROM m;\nINSERT INTO m SELECT * FROM m;\n"
    "UPDATE m SET TKey = TKey + 1000000 + rowid;\n"
    "INSERT INTO T_SysActionLog SELECT * FROM m;\n"
    "DELETE FROM T_SysActionLog WHERE TKey IN (SELECT TKey FROM m);\n");

// The statements by the sqlcipher shell on the program's database, traced: killed (SIGKILL) at
// the given write into the database file (0: not killed), which leaves the commit's first pages
// in the file and its journal beside it. Where each write into the file went, in their order.
QList<qint64> runShell(const QString& file, const QString& statements, int killAt = 0) {
    const QString trace = file + QStringLiteral(".trace");
    QStringList arguments = {QStringLiteral("-o"), trace,
                             QStringLiteral("-P"), file,
                             QStringLiteral("-e"), QStringLiteral("trace=pwrite64")};
    if (killAt > 0)
        arguments << QStringLiteral("-e")
                  << QStringLiteral("inject=pwrite64:signal=KILL:when=%1").arg(killAt);
    QProcess shell;
    shell.start(QStringLiteral("strace"), arguments << QStringLiteral("sqlcipher") << file);
    shell.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n"
                               "PRAGMA synchronous = EXTRA;\n%2")
                    .arg(fw::Database::defaultKey(), statements)
                    .toUtf8());
    shell.closeWriteChannel();
    EXPECT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitStatus() == QProcess::CrashExit, killAt > 0);
    QList<qint64> offsets;
    static const QRegularExpression kWrite(QStringLiteral(", (\\d+)\\) = \\d+$"));
    for (const QString& line : QString::fromUtf8(bytesOf(trace)).split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch m = kWrite.match(line); m.hasMatch())
            offsets << m.captured(1).toLongLong();
    QFile::remove(trace);
    return offsets;
}

QString integrityOf(const QString& file) {
    fw::Database db;
    db.databaseFile = file;
    if (!db.connect())
        return QStringLiteral("öffnet nicht");
    return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// The real program on a database of its own first start, and the sqlcipher shell, traced, to cut
// a commit short at a chosen write.
class CutShortCommit : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        if (HasFatalFailure())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            GTEST_SKIP() << "strace is needed to end the commit at a chosen write";
        ASSERT_NO_FATAL_FAILURE(startAndQuit());
    }
};

// The program, or the machine, ends in the middle of a booking's commit, at any of its writes
// into the database file. The next start rolls the commit back, as SQLite does: the main window
// shows the database as it was before the booking, whole, and the journal is gone.
TEST_F(CutShortCommit, ACommitCutShortBetweenItsWritesIsRolledBackByTheNextStart) {
    const QString file = databaseFile();
    const QString journal = file + QStringLiteral("-journal");
    runShell(file, kFreePages);
    const QByteArray before = bytesOf(file);
    const int bookings = bookingsWhere(file, QStringLiteral("1"));
    ASSERT_GT(bookings, 0);
    const int lineagePage = [&file] {
        fw::Database db;
        db.databaseFile = file;
        return db.connect() ? db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                       "WHERE name = 'T_SysDatabaseLineage'"))
                                  .toInt()
                            : 0;
    }();
    const QList<qint64> writes = runShell(file, kBooking);
    EXPECT_EQ(bytesOf(file).size(), before.size());
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("1")), bookings + 1) << "the commit failed";
    const qsizetype counted = writes.indexOf(qint64(lineagePage - 1) * 4096);
    ASSERT_GT(counted, 1) << "the commit's count is not among its later writes";
    // Cut after the first page, right before the commit's count (the pages before it in the
    // file), right after it, and before the last write.
    for (const qsizetype killAt : {qsizetype(2), counted + 1, counted + 2, writes.size()}) {
        SCOPED_TRACE(killAt);
        writeBytes(file, before);
        QFile::remove(journal);
        runShell(file, kBooking, int(killAt));
        ASSERT_TRUE(QFileInfo::exists(journal));
        ASSERT_NO_FATAL_FAILURE(startAndQuit());
        EXPECT_EQ(integrityOf(file).toStdString(), "ok");
        EXPECT_EQ(bookingsWhere(file, QStringLiteral("1")), bookings);
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
}

// After the failure he copies another user's database (made under another key) over his, the
// journal beside it. The start does not play the journal into that file: it sets the journal
// aside byte for byte and says so, and the file lies as he put it.
TEST_F(CutShortCommit, AJournalBesideAnotherUsersDatabaseIsSetAsideAndHisFileStaysAsHePutIt) {
    const QString file = databaseFile();
    const QString journal = file + QStringLiteral("-journal");
    ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".probe")));
    const qsizetype all = runShell(file + QStringLiteral(".probe"), kBooking).size();
    QFile::remove(file + QStringLiteral(".probe"));
    ASSERT_GT(all, 3);
    runShell(file, kBooking, int(all / 2));
    const QByteArray journalBytes = bytesOf(journal);
    ASSERT_FALSE(journalBytes.isEmpty());
    const QTemporaryDir hisHome;
    qputenv("KVHT_DB_KEY", "der Schlüssel des anderen");
    const QString hisFile = createDatabaseIn(hisHome.path(), {});
    qunsetenv("KVHT_DB_KEY");
    ASSERT_FALSE(hisFile.isEmpty());
    const QByteArray his = bytesOf(hisFile);
    writeBytes(file, his);

    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(run.start());
    // The splash shows while the journal is judged and is gone before the message: the message's
    // window is looked for once the program has told it.
    ASSERT_TRUE(
        waitForOutput(run, QStringLiteral("Es gehört zu einem anderen Stand der Datenbank"), 60000))
        << run.output().toStdString();
    const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
    ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
    const QStringList aside =
        QDir(databaseFolder())
            .entryList({QStringLiteral("HortalProjects Journal nicht übernommen *.ht-journal")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(databaseFolder() + aside.first()), journalBytes);
    EXPECT_EQ(bytesOf(file), his);
    ASSERT_TRUE(desktop.pressUntilGone(message, {"Return"}, 60000));
    // What the start then says of a file that does not open under its key is its own matter.
    ASSERT_TRUE(waitForOutput(run, QStringLiteral("Datenbankdatei nicht lesbar"), 20000))
        << run.output().toStdString();
    run.terminate();
    EXPECT_TRUE(run.waitForEnd(20000));
    QStringList holdingHis;
    for (const QString& name : QDir(databaseFolder()).entryList(QDir::Files))
        if (bytesOf(databaseFolder() + name) == his)
            holdingHis << name;
    EXPECT_FALSE(holdingHis.isEmpty()) << "his file was changed";
    EXPECT_FALSE(QFileInfo::exists(journal));
}

} // namespace
