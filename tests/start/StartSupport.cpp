/*
 * Gives the start tests two ways to the program: its database, built and counted inside the test
 * process, and its running windows, watched from outside. createDatabaseIn runs the program's own
 * creation code against a given home, and the counting functions open the file on connections of
 * their own, so they see what has been committed. The RealProgram fixture checks the desktop and
 * the home first; its helpers then start, watch and end the program through ProgramRun and
 * Desktop.
 */
#include "start/StartSupport.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "support/DialogAnswers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlcipher/sqlite3.h>

const QString RealProgram::kTitle = QStringLiteral("KV-Horatally");
const QString RealProgram::kMainTitle = QStringLiteral("DemoKV-HT");
const QString RealProgram::kMain = QStringLiteral("NORMAL");
const QString RealProgram::kTool = QStringLiteral("UTILITY");
const QString RealProgram::kDialog = QStringLiteral("DIALOG");

SampleCounts countSamples(const QString& databaseFile) {
    SampleCounts counts;
    fw::Database db;
    db.databaseFile = databaseFile;
    if (!db.connect())
        return counts;
    // The counts are filled in order, so a query that throws leaves its own and the later ones at
    // -1 and keeps the earlier ones.
    try {
        counts.projects = db.scalar(QStringLiteral("SELECT count(*) FROM T_SysProjects")).toInt();
        counts.bookings = db.scalar(QStringLiteral("SELECT count(*) FROM T_SysActionLog")).toInt();
        counts.sets = db.scalar(QStringLiteral("SELECT count(*) FROM T_SysProjectGroups")).toInt();
        counts.stamps = db.scalar(QStringLiteral("SELECT count(*) FROM T_SysVersionStamp")).toInt();
    } catch (const std::exception&) {
    }
    return counts;
}

QString createDatabaseIn(const QString& home, const std::function<void(fw::Database&)>& change) {
    const QByteArray oldHome = qgetenv("HOME");
    // The change runs under this HOME too, so a QDir::homePath() in it leads into the test's home.
    qputenv("HOME", home.toUtf8());
    fw::Folders::setApplication(home);
    QString file;
    {
        DialogAnswers answers;
        if (mdlMain::SetActualProjectsDB()) {
            fw::Database& db = *mdlMain::gActiveProjectsDB;
            if (change)
                change(db);
            // A change may commit on its own in between; this takes in what it did afterwards,
            // before the connection is dropped.
            db.commit();
            mdlMain::gActiveProjectsDB.reset();
            mdlMain::ReleaseDatabaseFolder();
            file = mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht");
        }
    }
    fw::Folders::setApplication(QString());
    qputenv("HOME", oldHome);
    return file;
}

SampleCounts newDatabaseCounts() {
    QTemporaryDir home;
    const QString file = createDatabaseIn(home.path(), {});
    // The counting has to happen here, as the temporary home is deleted on return.
    return file.isEmpty() ? SampleCounts() : countSamples(file);
}

// MAX without GROUP BY yields one row: a highest key of 40 gives 41. The log must already hold a
// booking, as an empty one makes key and project NULL.
void addBookingToStartProject(fw::Database& db) {
    db.execute(QStringLiteral(
        "INSERT INTO T_SysActionLog SELECT MAX(l.TKey) + 1, '', '', p.TKey, 'Editor', "
        "'02.01.2024', '10:00:00 Uhr', '10:05:00 Uhr', '00:05:00', 1.25, 0, 0, '2024-01-02' FROM "
        "T_SysActionLog l, T_SysProjects p WHERE p.bDefault = 1"));
}

int bookingsWhere(const QString& databaseFile, const QString& condition,
                  const QVariantList& params) {
    fw::Database db;
    db.databaseFile = databaseFile;
    if (!db.connect())
        return -1;
    // The condition is joined into the SQL text, while its values are bound to the question marks.
    // count(*) gives 0 where nothing matches, which stays distinct from -1.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM T_SysActionLog WHERE ") + condition, params)
        .toInt();
}

int openBookings(const QString& databaseFile) {
    // In SQL a NULL end is not equal to '', so it needs its own test.
    return bookingsWhere(databaseFile, QStringLiteral("sEndTime = '' OR sEndTime IS NULL"));
}

sqlite3* openHeldRead(const QString& databaseFile) {
    sqlite3* db = nullptr;
    const QByteArray key = fw::Database::defaultKey().toUtf8();
    // The order matters: the key goes in before the first read, then the page size. BEGIN alone
    // takes no lock; the SELECT does, and it is also where a wrong key shows, since sqlite3_key
    // does not check it. The open transaction then keeps the lock.
    if (sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK &&
        sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA cipher_page_size = 4096; BEGIN; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    // A failed open can still leave a handle to close; closing nullptr does nothing.
    sqlite3_close_v2(db);
    return nullptr;
}

bool waitForOutput(ProgramRun& run, const QString& text, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The text is looked for first, so one already written counts even after the program has
    // ended.
    while (!run.output().contains(text)) {
        if (deadline.hasExpired() || !run.running())
            return false;
        QThread::msleep(20);
    }
    return true;
}

void RealProgram::SetUp() {
    ASSERT_TRUE(desktop.ready()) << "Xvfb and jwm are needed (tools/test installs them)";
    ASSERT_TRUE(m_home.isValid());
    ASSERT_TRUE(ProgramRun::prepareHome(home(), false));
    // A database or settings file beside the program would win over the test's home.
    const QString programFolder = QFileInfo(QStringLiteral(KVHT_PROGRAM)).absolutePath();
    ASSERT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/HortalProjects.ht")));
    ASSERT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/KVDB.ini")));
}

bool RealProgram::startToMainWindow(ProgramRun& run, int timeoutMs) {
    return run.start() && mainWindowShows(run, timeoutMs);
}

bool RealProgram::mainWindowShows(ProgramRun& run, int timeoutMs, bool alsoMinimized) {
    // The navigator follows the main window at the end of the start; by then the splash, titled
    // like the main window, has closed. A main window on its way to or from the taskbar is
    // looked for again.
    const QDeadlineTimer deadline(timeoutMs);
    if (desktop.waitForWindow(run.pid(), QStringLiteral("Projektnavigator"), timeoutMs).isEmpty())
        return false;
    // The wait above uses up the same deadline: after 50 of 60 seconds, 10 are left here. The
    // window is still looked for once when none are left.
    do {
        if (!(alsoMinimized ? desktop.shownOrMinimized(run.pid(), kMainTitle, kMain)
                            : desktop.windows(run.pid(), kMainTitle, kMain))
                 .isEmpty())
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired() && run.running());
    return false;
}

QDateTime RealProgram::workElsewhere(const ProgramRun& run) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Cut to the full second and taken before the switch, anew for each attempt: 10:00:05.700
        // becomes 10:00:05, so a time stored after the switch is not earlier.
        const QDateTime since = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
        desktop.activateOtherProgram();
        QThread::msleep(3000);
        if (desktop.activePid() != run.pid())
            return since;
    }
    ADD_FAILURE() << "the program keeps the front";
    return {};
}

void RealProgram::quit(ProgramRun& run, int timeoutMs) {
    run.terminate();
    // EXPECT lets the test go on after a failure; the exit code is left to the caller.
    EXPECT_TRUE(run.waitForEnd(timeoutMs)) << run.output().toStdString();
    EXPECT_FALSE(run.crashed()) << run.output().toStdString();
}

void RealProgram::startAndQuit() {
    ProgramRun run(home(), desktop.display());
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    quit(run);
}
