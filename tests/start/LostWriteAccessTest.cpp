#include "start/StartSupport.h"

#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FullFolder.h"
#include "support/Immutable.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <memory>
#include <sqlcipher/sqlite3.h>

namespace {

const QString kFatal = QStringLiteral("Fehler: Anwendung muß neu gestartet werden");
const QString kTold = QStringLiteral("nicht speichern");

// How the database stops taking writes under the running program: a user or an administrator
// takes the write access away, the disk runs full, or another program holds a read of the file
// open for longer than a commit waits.
enum class Way { ImmutableFile, ImmutableFolder, ReadOnlyModes, DiskFull, HeldByAReader };

// Fills the folder's file system up to the last byte.
bool fill(const QString& file) {
    QFile filler(file);
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(64 * 1024, 'x');
    qint64 written = 0;
    while ((written = filler.write(block)) == block.size() && filler.flush()) {
    }
    for (int size = 4096; size > 0; size /= 2)
        while (filler.write(block.left(size)) == size && filler.flush()) {
        }
    return true;
}

// Takes the write access away while it lives, or until given back.
class Lock {
public:
    Lock(Way way, const QString& file, const QString& folder) : m_file(file), m_folder(folder) {
        switch (way) {
        case Way::ImmutableFile:
            m_immutable = std::make_unique<Immutable>(file);
            break;
        case Way::ImmutableFolder:
            m_immutable = std::make_unique<Immutable>(folder);
            break;
        case Way::DiskFull:
            m_filler = folder + QStringLiteral("Füllung");
            fill(m_filler);
            break;
        case Way::HeldByAReader:
            m_reader = openHeldRead(file);
            break;
        case Way::ReadOnlyModes:
            m_modes = true;
            QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            break;
        }
    }
    ~Lock() { giveBack(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool active() const {
        return m_modes || !m_filler.isEmpty() || m_reader || (m_immutable && m_immutable->active());
    }
    void giveBack() {
        sqlite3_close_v2(std::exchange(m_reader, nullptr));
        m_immutable.reset();
        if (!m_filler.isEmpty())
            QFile::remove(std::exchange(m_filler, QString()));
        if (!std::exchange(m_modes, false))
            return;
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_file;
    QString m_folder;
    std::unique_ptr<Immutable> m_immutable;
    bool m_modes = false;
    QString m_filler;
    sqlite3* m_reader = nullptr;
};

// The other program's bookings in the file, as the program booked them: when each began and how
// long it lasted.
struct Booked {
    QDateTime start;
    int seconds = 0;
};

// Those begun since the other program came to the front for good: a span it held before the
// starting program took the front back counts nothing.
QList<Booked> bookedToOther(const QString& file, const QDateTime& since) {
    fw::Database db;
    db.databaseFile = file;
    if (!db.connect())
        return {};
    QList<Booked> booked;
    for (fw::RecordSet rs = db.select("SELECT sStartDate, sStartTime, sTime FROM T_SysActionLog "
                                      "WHERE sProgram LIKE 'xmessage%' ORDER BY TKey");
         !rs.eof(); rs.moveNext()) {
        const Booked booking{
            QDateTime(QDate::fromString(rs.idxField(1).toString(), "dd.MM.yyyy"),
                      QTime::fromString(rs.idxField(2).toString().left(8), "HH:mm:ss")),
            QTime(0, 0).secsTo(QTime::fromString(rs.idxField(3).toString(), "HH:mm:ss"))};
        if (booking.start >= since)
            booked << booking;
    }
    return booked;
}

// What the file holds booked, for a failure that finds none of the other program's bookings: a
// front that never changed and a file that does not open are told apart.
std::string everythingBooked(const QString& file) {
    fw::Database db;
    db.databaseFile = file;
    if (!db.connect())
        return "the file does not open\n";
    std::string booked = "booked in the file:\n";
    for (fw::RecordSet rs = db.select("SELECT sProgram, sStartDate, sStartTime, sTime FROM "
                                      "T_SysActionLog ORDER BY TKey");
         !rs.eof(); rs.moveNext())
        booked += QStringLiteral("  %1 %2 %3 %4\n")
                      .arg(rs.idxField(0).toString(), rs.idxField(1).toString(),
                           rs.idxField(2).toString(), rs.idxField(3).toString())
                      .toStdString();
    return booked;
}

void PrintTo(const Booked& booking, std::ostream* os) {
    *os << booking.start.toString(Qt::ISODate).toStdString() << " +" << booking.seconds << " s";
}

int secondsOf(const QList<Booked>& booked) {
    int seconds = 0;
    for (const Booked& booking : booked)
        seconds += booking.seconds;
    return seconds;
}

// The time from the booking's start, as the program booked it, to a later moment at which the
// other program was still in front.
qint64 inFrontUntil(const Booked& booking, const QDateTime& until) {
    return std::max<qint64>(booking.start.secsTo(until), 0);
}

// The other program is in front until the program says it cannot save, and again, after the
// message, until later: each span from when the program booked it. A span the program had not yet
// booked when the test went on (a loaded machine notices the front late) counts nothing.
qint64 inFront(const QList<Booked>& booked, const QDateTime& told, const QDateTime& later) {
    qint64 seconds = 0;
    const auto before = std::find_if(booked.begin(), booked.end(),
                                     [&](const Booked& b) { return b.start <= told; });
    if (before != booked.end())
        seconds += inFrontUntil(*before, told);
    const auto after =
        std::find_if(booked.begin(), booked.end(), [&](const Booked& b) { return b.start > told; });
    if (after != booked.end())
        seconds += inFrontUntil(*after, later);
    return seconds;
}

// The moment the program logged that it cannot save: its message shows right after.
QDateTime toldAt(const QString& output) {
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.contains(kTold))
            return QDateTime::fromString(line.left(19), Qt::ISODate);
    return {};
}

// The database file or its folder loses its write access while the program records, and gets
// it back a while later: the program says so once, shows no fatal window, and what it recorded
// meanwhile reaches the file.
class LostWriteAccess : public RealProgram, public ::testing::WithParamInterface<Way> {
protected:
    // A database whose default project records every program; the start information stays
    // closed. For a full disk its folder is a small file system of its own.
    void makeDatabase() {
        if (GetParam() == Way::DiskFull) {
            ASSERT_TRUE(QDir().mkpath(databaseFolder()));
            disk = std::make_unique<FullFolder>(databaseFolder(), 8192);
            ASSERT_TRUE(disk->active()) << "no right to mount a file system here";
        }
        ASSERT_FALSE(createDatabaseIn(home(), [](fw::Database&) {
                         CProjects projects;
                         projects.SetLogAll(projects.GetDefaultProject(), true);
                         mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
                     }).isEmpty());
        ASSERT_TRUE(ProgramRun::prepareHome(home(), true));
    }

    // Starts the program, puts another program in front and takes the write access away once
    // the program had a moment to see it in front (when it booked it, the file tells later).
    // Returns the moment the other program came to the front for good.
    QDateTime startAndLock(ProgramRun& run, std::unique_ptr<Lock>& lock) {
        EXPECT_TRUE(startToMainWindow(run)) << run.output().toStdString();
        const QDateTime since = workElsewhere(run);
        lock = std::make_unique<Lock>(GetParam(), databaseFile(), databaseFolder());
        EXPECT_TRUE(lock->active()) << "the write access cannot be taken here";
        return since;
    }

    // Waits for the message of the commit of the next minute, which meets the locked file, and
    // answers it; the moment the program logged it, before the message showed.
    QDateTime answerTheMessage(ProgramRun& run) {
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 100000, kDialog);
        EXPECT_FALSE(message.isEmpty()) << run.output().toStdString();
        EXPECT_TRUE(desktop.windows(run.pid(), kFatal).isEmpty());
        const QDateTime told = toldAt(run.output());
        EXPECT_TRUE(told.isValid()) << run.output().toStdString();
        if (GetParam() == Way::HeldByAReader) {
            EXPECT_TRUE(run.output().contains(QStringLiteral("Ein anderes Programm hält sie")))
                << run.output().toStdString();
        }
        // A loaded machine takes its time to close a window; one that never closes fails.
        EXPECT_TRUE(desktop.pressUntilGone(message, {"Return"}, 60000))
            << run.output().toStdString();
        EXPECT_TRUE(desktop.waitForNoWindow(run.pid(), kTitle, 60000, kDialog));
        return told;
    }

    // The program records while the write access is lost and given back, and quits: everything
    // from the moment it booked the other program until it said it cannot save is booked.
    void recordThroughTheLoss(ProgramRun& run) {
        std::unique_ptr<Lock> lock;
        const QDateTime since = startAndLock(run, lock);
        const QDateTime told = answerTheMessage(run);

        lock->giveBack();
        quit(run, 60000);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_FALSE(run.output().contains(kFatal)) << run.output().toStdString();
        const QList<Booked> booked = bookedToOther(databaseFile(), since);
        ASSERT_FALSE(booked.isEmpty())
            << everythingBooked(databaseFile()) << run.output().toStdString();
        EXPECT_LE(booked.first().start, told);
        // To the second that the stored times of day round off.
        EXPECT_GE(secondsOf(booked), inFrontUntil(booked.first(), told) - 1)
            << testing::PrintToString(booked) << run.output().toStdString();
    }

    std::unique_ptr<FullFolder> disk;
};

TEST_P(LostWriteAccess, TheRecordedTimeWaitsInMemoryAndReachesTheFileWhenItTakesWritesAgain) {
    makeDatabase();
    ProgramRun run(home(), desktop.display(), true);
    recordThroughTheLoss(run);
}

// The program is killed while its changes wait (kill -9, a power cut): the next start, once the
// file takes writes again, finds all that was recorded up to the last minute.
TEST_P(LostWriteAccess, AKillWhileTheChangesWaitLosesAtMostTheLastMinute) {
    makeDatabase();
    QDateTime since;
    QDateTime told;
    QDateTime killed;
    {
        ProgramRun run(home(), desktop.display(), true);
        std::unique_ptr<Lock> lock;
        since = startAndLock(run, lock);
        told = answerTheMessage(run);
        desktop.activateOtherProgram();
        // Past the next commit, which keeps what came since.
        QThread::msleep(65000);
        killed = QDateTime::currentDateTime();
        run.kill();
        ASSERT_TRUE(run.waitForEnd(10000));
    }
    ProgramRun next(home(), desktop.display(), true);
    ASSERT_TRUE(startToMainWindow(next)) << next.output().toStdString();
    quit(next);
    const QList<Booked> booked = bookedToOther(databaseFile(), since);
    ASSERT_FALSE(booked.isEmpty())
        << everythingBooked(databaseFile()) << next.output().toStdString();
    EXPECT_GE(secondsOf(booked), inFront(booked, told, killed) - 60 - 2)
        << testing::PrintToString(booked) << next.output().toStdString();
}

// The program is killed (kill -9) while the message of the first refused commit shows, before
// any later commit: that commit kept what was recorded up to it, and the next start, once the
// file takes writes again, books it.
TEST_P(LostWriteAccess, AKillRightAfterTheFirstRefusedCommitKeepsWhatItRefused) {
    makeDatabase();
    QDateTime since;
    QDateTime told;
    QString killed;
    {
        ProgramRun run(home(), desktop.display(), true);
        std::unique_ptr<Lock> lock;
        since = startAndLock(run, lock);
        ASSERT_FALSE(desktop.waitForWindow(run.pid(), kTitle, 100000, kDialog).isEmpty())
            << run.output().toStdString();
        told = toldAt(run.output());
        run.kill();
        ASSERT_TRUE(run.waitForEnd(10000));
        killed = run.output();
    }
    ProgramRun next(home(), desktop.display(), true);
    ASSERT_TRUE(startToMainWindow(next)) << next.output().toStdString();
    quit(next);
    // The refused commit kept what was recorded up to it: from when the program booked the
    // other program until it said so, to a second; a commit that met another program's lock
    // said so after waiting for it.
    const QList<Booked> booked = bookedToOther(databaseFile(), since);
    ASSERT_FALSE(booked.isEmpty())
        << everythingBooked(databaseFile()) << next.output().toStdString();
    const int waited = GetParam() == Way::HeldByAReader ? fw::Database::kLockWaitMs / 1000 : 0;
    EXPECT_GE(secondsOf(booked), inFrontUntil(booked.first(), told) - 2 - waited)
        << testing::PrintToString(booked) << killed.toStdString() << next.output().toStdString();
}

// The desktop ends the program (SIGTERM, as at the session's end) while its changes wait: no one
// is there to answer the question to write them again, so they stay kept for the next start,
// which writes them once the file takes writes again.
TEST_P(LostWriteAccess, TheDesktopsEndWhileTheChangesWaitKeepsThemForTheNextStart) {
    makeDatabase();
    QDateTime since;
    QDateTime told;
    QDateTime ended;
    {
        ProgramRun run(home(), desktop.display(), true);
        std::unique_ptr<Lock> lock;
        since = startAndLock(run, lock);
        told = answerTheMessage(run);
        desktop.activateOtherProgram();
        QThread::msleep(10000);
        ended = QDateTime::currentDateTime();
        run.terminate();
        ASSERT_TRUE(run.waitForEnd(60000)) << run.output().toStdString();
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_FALSE(run.output().contains(kFatal)) << run.output().toStdString();
    }
    ProgramRun next(home(), desktop.display(), true);
    ASSERT_TRUE(startToMainWindow(next)) << next.output().toStdString();
    quit(next);
    // In front until the message and again until the desktop's end, each from when the program
    // booked it: all of it is kept, to the second the stored times of day round off.
    const QList<Booked> booked = bookedToOther(databaseFile(), since);
    ASSERT_FALSE(booked.isEmpty())
        << everythingBooked(databaseFile()) << next.output().toStdString();
    EXPECT_GE(secondsOf(booked), inFront(booked, told, ended) - 2)
        << testing::PrintToString(booked) << " told " << told.toString(Qt::ISODate).toStdString()
        << " ended " << ended.toString(Qt::ISODate).toStdString() << '\n'
        << next.output().toStdString();
}

// The same where the temporary folder (TMPDIR) takes no writes either: the copy of the file's
// last commit, which the move to memory needs where a commit failed halfway, goes where the kept
// changes may go.
class LostWriteAccessWithoutTemporaryFolder : public LostWriteAccess {};

TEST_P(LostWriteAccessWithoutTemporaryFolder, TheRecordedTimeStillReachesTheFile) {
    makeDatabase();
    ProgramRun run(home(), desktop.display(), true);
    // The super-user's, closed to the user the program runs as.
    const QString temporary = home() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    run.setEnvironment(QStringLiteral("TMPDIR"), temporary);
    recordThroughTheLoss(run);
}

// A failing row names its way.
std::string nameOf(const ::testing::TestParamInfo<Way>& info) {
    switch (info.param) {
    case Way::ImmutableFile:
        return "ImmutableFile";
    case Way::ImmutableFolder:
        return "ImmutableFolder";
    case Way::ReadOnlyModes:
        return "ReadOnlyModes";
    case Way::HeldByAReader:
        return "HeldByAReader";
    default:
        return "DiskFull";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LostWriteAccess,
                         ::testing::Values(Way::ImmutableFile, Way::ImmutableFolder,
                                           Way::ReadOnlyModes, Way::DiskFull, Way::HeldByAReader),
                         nameOf);

INSTANTIATE_TEST_SUITE_P(Ways, LostWriteAccessWithoutTemporaryFolder,
                         ::testing::Values(Way::ImmutableFile), nameOf);

} // namespace
