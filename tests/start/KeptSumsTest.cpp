#include "start/StartSupport.h"

#include "fw/Database.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <iostream>

namespace {

constexpr int kBookings = 100000;
// The quit compacts the file: on a busy machine that takes a while at this size.
constexpr int kQuitMs = 180000;

// A file as an earlier version left it: many bookings in the project a new database starts in,
// and neither kept sums nor their triggers nor the view indexes.
void makeEarlierFile(fw::Database& db) {
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO T_SysActionLog SELECT (SELECT MAX(TKey) FROM T_SysActionLog) + i, "
                   "'', '', (SELECT TKey FROM T_SysProjects WHERE bDefault = 1), 'Editor ' || "
                   "(i % 50), '02.01.2024', '10:00:00 Uhr', '10:05:00 Uhr', '00:05:00', 1.25, 0, "
                   "i % 10 = 0, '2024-01-02' FROM n"),
               {kBookings});
    for (const char* drop :
         {"DROP TRIGGER IF EXISTS trg_ActionLogSumsInsert",
          "DROP TRIGGER IF EXISTS trg_ActionLogSumsDelete",
          "DROP TRIGGER IF EXISTS trg_ActionLogSumsUpdate",
          "DROP TRIGGER IF EXISTS trg_ActionLogSumsReclass",
          "DROP TABLE IF EXISTS T_SysActionLogSums", "DROP INDEX IF EXISTS idx_ActionLogView",
          "DROP INDEX IF EXISTS idx_ActionLogKinds"})
        db.execute(QLatin1String(drop));
}

// Whether the file's kept sums are complete and agree with its bookings; a message otherwise.
QString keptSumsState(const QString& file) {
    fw::Database db;
    db.databaseFile = file;
    if (!db.connect())
        return QStringLiteral("nicht lesbar");
    try {
        const int parts =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                     "('T_SysActionLogSums', 'idx_ActionLogSumsDays', "
                                     "'trg_ActionLogSumsInsert', 'trg_ActionLogSumsDelete', "
                                     "'trg_ActionLogSumsUpdate', 'trg_ActionLogSumsReclass', "
                                     "'idx_ActionLogView', 'idx_ActionLogKinds')"))
                .toInt();
        if (parts != 8)
            return QStringLiteral("%1 von 8 Teilen").arg(parts);
        const qint64 kept =
            db.scalar(QStringLiteral("SELECT TOTAL(iRows) FROM T_SysActionLogSums")).toLongLong();
        const qint64 bookings =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toLongLong();
        return kept == bookings
                   ? QString()
                   : QStringLiteral("%1 gezählt, %2 Buchungen").arg(kept).arg(bookings);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

const QString kBuilding = QStringLiteral("building the kept sums");
const QString kBuilt = QStringLiteral("kept sums of the action log built");
const QString kListShown = QStringLiteral("the main list shows");

// The number of rows that the program says its main list shows at start; -1 when it said none.
int rowsShownAtStart(ProgramRun& run) {
    const QString output = run.output();
    const qsizetype at = output.indexOf(kListShown);
    if (at < 0)
        return -1;
    return output.mid(at + kListShown.size()).section(QLatin1Char(' '), 1, 1).toInt();
}

// The start of a file of an earlier version builds its kept sums and fills the main list before
// any click.
TEST_F(RealProgram, AStartOnAnEarlierFileBuildsTheKeptSumsAndFillsTheList) {
    const QString file = createDatabaseIn(home(), makeEarlierFile);
    ASSERT_EQ(file, databaseFile());
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    ASSERT_TRUE(waitForOutput(run, kListShown, 60000)) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains(kBuilt));
    EXPECT_GT(rowsShownAtStart(run), 0) << run.output().toStdString();
    quit(run, kQuitMs);
    EXPECT_EQ(keptSumsState(file).toStdString(), "");
}

// kill -9 while the kept sums are being built leaves a file that the next start migrates again.
TEST_F(RealProgram, AMigrationKilledOnItsWayIsMadeAgainAtTheNextStart) {
    ASSERT_FALSE(createDatabaseIn(home(), makeEarlierFile).isEmpty());
    const QByteArray earlier = [this] {
        QFile file(databaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(earlier.isEmpty());
    int killedDuring = 0;
    for (const int afterMs : {0, 100, 300, 2000}) {
        SCOPED_TRACE(afterMs);
        QTemporaryDir trialHome;
        ASSERT_TRUE(ProgramRun::prepareHome(trialHome.path(), false));
        const QString folder = ProgramRun::databaseFolder(trialHome.path());
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile copy(folder + QStringLiteral("HortalProjects.ht"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(earlier) == earlier.size());
        copy.close();

        ProgramRun killed(trialHome.path(), desktop.display());
        ASSERT_TRUE(killed.start());
        ASSERT_TRUE(waitForOutput(killed, kBuilding, 60000)) << killed.output().toStdString();
        QThread::msleep(afterMs);
        killed.kill();
        killed.waitForEnd(5000);
        // The file tells whether the kill fell before the migration's commit: the program's own
        // word of it may still have been on its way out when the kill came.
        const bool during = !keptSumsState(copy.fileName()).isEmpty();
        killedDuring += during;

        ProgramRun next(trialHome.path(), desktop.display());
        ASSERT_TRUE(startToMainWindow(next)) << next.output().toStdString();
        ASSERT_TRUE(waitForOutput(next, kListShown, 60000)) << next.output().toStdString();
        EXPECT_EQ(next.output().contains(kBuilt), during);
        EXPECT_GT(rowsShownAtStart(next), 0);
        quit(next, kQuitMs);
        EXPECT_EQ(keptSumsState(copy.fileName()).toStdString(), "");
        std::cout << "killed " << afterMs << " ms into the migration, "
                  << (during ? "before its end" : "after its end") << std::endl;
    }
    EXPECT_GT(killedDuring, 0) << "no kill fell into the migration";
}

} // namespace
