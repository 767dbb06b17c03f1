#include "start/StartSupport.h"

#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <sqlcipher/sqlite3.h>
#include <thread>

namespace {

const QString kFatal = QStringLiteral("Fehler: Anwendung muß neu gestartet werden");

// Another program that reads the database file again and again, as a tool or a script polling
// it with the sqlcipher shell under its key and page size does: each read holds the file's read
// lock for about a second, the next follows at once, and a read that meets the program's lock gives
// up at once (the shell waits for no lock).
class PollingReader {
public:
    explicit PollingReader(const QString& file) : m_file(file), m_thread([this] { poll(); }) {}
    ~PollingReader() { stop(); }
    PollingReader(const PollingReader&) = delete;
    PollingReader& operator=(const PollingReader&) = delete;

    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // How many reads held the lock.
    int reads() const { return m_reads; }

private:
    void poll() {
        while (!m_stop) {
            if (QFileInfo(m_file).size() > 0)
                readOnce();
            else
                QThread::msleep(20);
        }
    }

    void readOnce() {
        sqlite3* db = openHeldRead(m_file);
        if (!db)
            return;
        ++m_reads;
        for (int i = 0; i < 20 && !m_stop; ++i)
            QThread::msleep(50);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }

    const QString m_file;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_reads{0};
    std::thread m_thread;
};

// The first start builds the sample database while another program keeps reading the file: each
// commit waits for the read it meets, the main window shows and no error window, and the quit
// (with its own commits, while the reader goes on) writes the whole sample.
TEST_F(RealProgram, AnotherProgramReadingTheDatabaseIsWaitedForAtTheFirstStartAndTheQuit) {
    const SampleCounts full = newDatabaseCounts();
    PollingReader reader(databaseFile());
    ProgramRun run(home(), desktop.display());
    EXPECT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    EXPECT_TRUE(desktop.windows(run.pid(), kFatal).isEmpty()) << run.output().toStdString();
    quit(run);
    EXPECT_EQ(run.exitCode(), 0);
    reader.stop();
    EXPECT_GT(reader.reads(), 1);
    EXPECT_FALSE(run.output().contains(QStringLiteral("database is locked")))
        << run.output().toStdString();
    EXPECT_TRUE(countSamples(databaseFile()).holdsAllOf(full)) << run.output().toStdString();
}

} // namespace
