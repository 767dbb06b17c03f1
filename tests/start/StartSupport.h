#pragma once

#include "start/Desktop.h"
#include "start/ProgramRun.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>

namespace fw {
class Database;
}
struct sqlite3;

// How many projects, bookings, project set rows and version stamps a database file holds.
struct SampleCounts {
    int projects = -1;
    int bookings = -1;
    int sets = -1;
    int stamps = -1;
    bool operator==(const SampleCounts&) const = default;
    // The whole sample is there; a running program may have booked more.
    bool holdsAllOf(const SampleCounts& sample) const {
        return projects == sample.projects && bookings >= sample.bookings && sets == sample.sets &&
               stamps == sample.stamps;
    }
};
SampleCounts countSamples(const QString& databaseFile);
// What a new database holds, made by the program's own creation code in this process.
SampleCounts newDatabaseCounts();
// Makes the database of the home as the program makes a new one, changes it and commits; the
// file, or empty when it could not be made.
QString createDatabaseIn(const QString& home, const std::function<void(fw::Database&)>& change);

// A booking of 5 minutes on 2 January 2024 in the project a new database starts in, to show in the
// main list.
void addBookingToStartProject(fw::Database& db);
// How many bookings of the file meet the condition (SQL on T_SysActionLog, with its values);
// -1 when it does not open.
int bookingsWhere(const QString& databaseFile, const QString& condition,
                  const QVariantList& params = {});
// How many bookings of the file have no end; -1 when it does not open.
int openBookings(const QString& databaseFile);

// Another program's read of the file under the program's key, in a transaction that stays open
// and holds the file's read lock until it is closed (sqlite3_close_v2); nullptr when it could not
// read.
sqlite3* openHeldRead(const QString& databaseFile);

// Waits until the program has written the text; false when it ended or the time ran out first.
bool waitForOutput(ProgramRun& run, const QString& text, int timeoutMs);

// Tests that start the real program on a desktop of their own, each on a fresh home.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override;

    QString home() const { return m_home.path(); }
    QString databaseFolder() const { return ProgramRun::databaseFolder(home()); }
    QString databaseFile() const { return databaseFolder() + QStringLiteral("HortalProjects.ht"); }

    // Starts the program and waits for its main window; false when it did not show.
    bool startToMainWindow(ProgramRun& run, int timeoutMs = 60000);
    // alsoMinimized: a main window that another program's activation has minimized counts.
    bool mainWindowShows(ProgramRun& run, int timeoutMs = 60000, bool alsoMinimized = false);
    // Quits it as the desktop would at the end of a session; a large database takes longer.
    void quit(ProgramRun& run, int timeoutMs = 20000);
    // Starts the program on the home to its main window and quits it, leaving the database as a
    // started program leaves it.
    void startAndQuit();
    // The user works in another program, which stays in front a few seconds: a program still
    // ending its start may take the front back once (its main window's activation waits for the
    // window to be mapped), and he clicks the other program again. The moment the other program
    // came to the front for good (to the second the stored times of day keep); invalid, with a
    // failure, where the program keeps the front.
    QDateTime workElsewhere(const ProgramRun& run);

    // The title of the main window, and of the program's own messages and tool windows; the
    // window type tells them apart.
    static const QString kTitle;
    static const QString kMainTitle; // the main window names the active project
    static const QString kMain;      // a main window
    static const QString kTool;      // a tool window
    static const QString kDialog;    // a message or the splash

    Desktop desktop;

private:
    QTemporaryDir m_home;
};
