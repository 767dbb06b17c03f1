#include "start/StartSupport.h"
#include "support/FolderChecksums.h"

#include "backup/mdlMain_backup.h"
#include "db/AccessPassword.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QThread>
#include <functional>

namespace {

// The ways a user brings the real program into a state in which the desktop asks it to quit.
class QuitDuringWork : public RealProgram {
public:
    // The first window of the start with the title.
    QString atStart(ProgramRun& run, const QString& title, const QString& type = {}) {
        return run.start() ? desktop.waitForWindow(run.pid(), title, 60000, type) : QString();
    }

    // A message of the start.
    QString messageAtStart(ProgramRun& run) { return atStart(run, kTitle, kDialog); }

    QString messageAtStartInReadOnlyFolder(ProgramRun& run) {
        QFile::setPermissions(databaseFolder(), QFile::ReadOwner | QFile::ExeOwner);
        return messageAtStart(run);
    }

    QString keysInMainWindow(ProgramRun& run, const QString& keys, const QString& title) {
        if (firstRow(run).isNull())
            return {};
        desktop.xdotool({"key", keys});
        return desktop.waitForWindow(run.pid(), title, 20000);
    }

    QString keysOnFirstRow(ProgramRun& run, const QString& keys, const QString& title) {
        const QPoint row = firstRow(run);
        if (row.isNull())
            return {};
        desktop.xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click",
                         "1", "key", keys});
        return desktop.waitForWindow(run.pid(), title, 20000);
    }

    // The menu of the list's first row stays open.
    QString rightClickOnFirstRow(ProgramRun& run) {
        const QPoint row = firstRow(run);
        if (row.isNull())
            return {};
        desktop.xdotool(
            {"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "3"});
        QThread::msleep(1000);
        return QStringLiteral("Kontextmenü");
    }

    // The first row is dragged halfway; the button stays down.
    QString dragFirstRow(ProgramRun& run) {
        const QPoint row = firstRow(run);
        if (row.isNull())
            return {};
        desktop.pressAndMove(row, row + QPoint(-200, 40));
        return QStringLiteral("Ziehen");
    }

    // Ablage › Import › Import, the clicks into the import window (on its places), then
    // "Import": the import's progress window shows and the import writes.
    QString runningImport(ProgramRun& run, const QList<QPoint>& clicks) {
        const QString main = mainWindowInFront(run);
        if (main.isEmpty())
            return {};
        clickInto(main, 20, 10);
        for (const char* key : {"Down", "Right", "Return"}) {
            desktop.xdotool({"key", key});
            QThread::msleep(200);
        }
        const QString import = desktop.waitForWindow(run.pid(), QStringLiteral("Import"), 30000);
        if (import.isEmpty())
            return {};
        QThread::msleep(500);
        for (const QPoint& place : clicks)
            clickInto(import, place.x(), place.y());
        clickInto(import, 234, 465); // "Import"
        const QString progress = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
        return progress.isEmpty() || !writing() ? QString() : progress;
    }

    // The whole import folder: the first file is written, and the next file's import, with a
    // progress window of its own, runs (its file read, checked or written).
    QString runningFolderImport(ProgramRun& run) {
        const QString first = runningImport(run, {kWholeFolder});
        const QDeadlineTimer deadline(120000);
        QString next;
        while (!first.isEmpty() && !deadline.hasExpired()) {
            next = desktop.windows(run.pid(), kTitle, kDialog).value(0);
            if (!next.isEmpty() && next != first) {
                return next;
            }
            QThread::msleep(100);
        }
        return {};
    }

    // Places in the import window: the list's first row and "Das komplette Verzeichnis
    // importieren".
    static constexpr QPoint kFirstFile{60, 192};
    static constexpr QPoint kWholeFolder{18, 321};

    // Einstellungen › Backup › "Recover", answered with OK: the restore of the backup folder's
    // set runs.
    QString runningRestore(ProgramRun& run) {
        const QString settings =
            keysInMainWindow(run, "ctrl+comma", QStringLiteral("Einstellungen"));
        if (settings.isEmpty())
            return {};
        clickInto(settings, 486, 29);  // the tab "Backup"
        clickInto(settings, 182, 234); // "Recover"
        const QString question =
            desktop.waitForWindow(run.pid(), QStringLiteral("Recover starten?"), 20000);
        if (question.isEmpty())
            return {};
        clickInto(question, 213, 167); // OK
        return writing() ? QStringLiteral("Recover") : QString();
    }

private:
    QString mainWindowInFront(ProgramRun& run) {
        if (!startToMainWindow(run))
            return {};
        const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
        desktop.xdotool({"windowactivate", "--sync", main});
        return main;
    }

    // A long change writes into the database: its journal shows (the checks before write
    // nothing) and the change has run for a second.
    bool writing() {
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(databaseFile() + QStringLiteral("-journal"))) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        QThread::msleep(1000);
        return true;
    }

    void clickInto(const QString& window, int x, int y) {
        desktop.xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y),
                         "click", "1"});
        QThread::msleep(300);
    }

    // The main window in front; the place of its list's first row on the desktop.
    QPoint firstRow(ProgramRun& run) {
        if (!startToMainWindow(run))
            return {};
        const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
        desktop.xdotool({"windowactivate", "--sync", main});
        // The list's first row lies below the menu bar, the toolbar and the list's heading.
        return desktop.clientOrigin(main) + QPoint(100, 121);
    }
};

// One state of the program in which the desktop asks it to quit: how its database is made, and
// how a user brings the program there. open gives the window that shows the state, or a
// description of what it did where no window of its own shows it (a drag, a menu).
struct Trial {
    const char* name; // the test's name
    std::function<void(fw::Database&)> prepare;
    std::function<QString(QuitDuringWork&, ProgramRun&)> open;
    bool asUser = false;
};

// A failing row names itself.
[[maybe_unused]] void PrintTo(const Trial& trial, std::ostream* out) {
    *out << trial.name;
}

class QuitFromOutside : public QuitDuringWork, public ::testing::WithParamInterface<Trial> {};

void recordEverything(fw::Database& db) {
    addBookingToStartProject(db);
    CProjects projects;
    projects.SetLogAll(projects.GetDefaultProject(), true);
    // The start information would lie over the main window.
    mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
}

// The rows of the files that a long change reads; a quit in its middle keeps none of them.
const QString kFileRow = QStringLiteral("Dateizeile ");
constexpr int kFileRows = 200000;

// A file of valid rows in the import folder, which the import window lists.
void putImportFile(const QString& name, int rows) {
    const QString folder = QDir::homePath() + QStringLiteral("/Import/");
    QDir().mkpath(folder);
    mdlMain::SaveOption(0, "ImportPath", folder, "Null", "Null");
    QFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("T\xC3\xA4tigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r");
    for (int i = 0; i < rows; ++i)
        file.write(kFileRow.toUtf8() + QByteArray::number(i) +
                   ";02.01.2024;08:00;09:30;01:30:00;75,00;T\r");
}

void withLongImportFile(fw::Database& db) {
    recordEverything(db);
    putImportFile(QStringLiteral("Lang.csv"), kFileRows);
}

// Two files named after projects of the database, one of them the project the program starts
// in: the whole folder replaces their bookings.
void withFolderOfProjects(fw::Database& db) {
    recordEverything(db);
    CProjects projects;
    projects.GetAvailibleProjects();
    QStringList others = projects.sProjects.mid(1);
    const QString start = projects.GetDefaultProject();
    others.removeAll(start);
    putImportFile(start + QStringLiteral(".csv"), kFileRows / 2);
    putImportFile(others.value(0) + QStringLiteral(".csv"), kFileRows / 2);
}

// A backup set in the backup folder that holds many bookings the database no longer holds.
void withLargeBackupSet(fw::Database& db) {
    recordEverything(db);
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO T_SysActionLog SELECT (SELECT MAX(TKey) FROM T_SysActionLog) + "
                   "n.i, '', '', p.TKey, ? || n.i, '02.01.2024', '10:00:00 Uhr', '10:05:00 Uhr', "
                   "'00:05:00', 1.25, 0, 0, '2024-01-02' FROM n, T_SysProjects p WHERE "
                   "p.bDefault = 1"),
               {kFileRows, kFileRow});
    db.commit();
    const QString folder = QDir::homePath() + QStringLiteral("/Sicherung/");
    QDir().mkpath(folder);
    mdlMain::StartBackup(folder, false, true);
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE sProgram LIKE ?"),
               {kFileRow + QLatin1Char('%')});
    mdlMain::SaveOption(0, "BackupPath", folder, "Null", "Null");
}

// The same set, with the automatic backup at every quit.
void withLargeBackupSetAndAutomaticBackup(fw::Database& db) {
    withLargeBackupSet(db);
    mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
}

void withPassword(fw::Database& db) {
    recordEverything(db);
    AccessPassword::Store(QStringLiteral("geheim"));
}

using Run = ProgramRun;
using Q = QuitDuringWork;

const Trial kTrials[] = {
    {"Splash", recordEverything, [](Q& t, Run& run) { return t.messageAtStart(run); }},
    {"StartPasswordPrompt", withPassword,
     [](Q& t, Run& run) {
         return t.atStart(run, QStringLiteral("Bitte geben Sie Ihr Passwort ein"));
     }},
    {"ReadOnlyFolderMessage", recordEverything,
     [](Q& t, Run& run) { return t.messageAtStartInReadOnlyFolder(run); }, true},
    {"NoBookingChosenMessage", recordEverything,
     [](Q& t, Run& run) {
         return t.keysInMainWindow(run, "ctrl+m", QStringLiteral("KV-Horatally"));
     }},
    {"VatQuestion", recordEverything,
     [](Q& t, Run& run) {
         return t.keysOnFirstRow(run, "ctrl+minus", QStringLiteral("Mehrwertsteuer ausbuchen?"));
     }},
    {"SettingsWindow", recordEverything,
     [](Q& t, Run& run) {
         return t.keysInMainWindow(run, "ctrl+comma", QStringLiteral("Einstellungen"));
     }},
    {"ListContextMenu", recordEverything,
     [](Q& t, Run& run) { return t.rightClickOnFirstRow(run); }},
    {"DraggingABooking", recordEverything, [](Q& t, Run& run) { return t.dragFirstRow(run); }},
    {"RunningImport", withLongImportFile,
     [](Q& t, Run& run) { return t.runningImport(run, {Q::kFirstFile}); }},
    {"RunningFolderImport", withFolderOfProjects,
     [](Q& t, Run& run) { return t.runningFolderImport(run); }},
    {"RunningRestore", withLargeBackupSet, [](Q& t, Run& run) { return t.runningRestore(run); }},
};

// SIGTERM, as the desktop sends it at the end of a session, ends the program in order from any
// state: within 5 seconds, with exit code 0, no fatal window, no new start, no booking left
// running in the database, and nothing of a long change it met halfway (an import, the whole
// import folder, a restore), nor a project more or less.
TEST_P(QuitFromOutside, EndsInOrder) {
    const Trial& trial = GetParam();
    const QString file = createDatabaseIn(home(), trial.prepare);
    ASSERT_FALSE(file.isEmpty());
    const int projects = countSamples(file).projects;
    if (trial.asUser) {
        ASSERT_TRUE(ProgramRun::prepareHome(home(), true));
    }
    ProgramRun run(home(), desktop.display(), trial.asUser);
    const QString shown = trial.open(*this, run);
    ASSERT_FALSE(shown.isEmpty()) << run.output().toStdString();
    run.terminate();
    EXPECT_TRUE(run.waitForEnd(5000)) << "still running 5 s after SIGTERM";
    desktop.xdotool({"mouseup", "1"});
    EXPECT_FALSE(run.crashed()) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    QThread::msleep(1500);
    for (const char* title : {"^KV-Horatally$", "^Fehler: Anwendung"})
        EXPECT_TRUE(desktop.xdotool({"search", "--onlyvisible", "--name", title}).isEmpty())
            << title << " shows after the end";
    QFile::setPermissions(databaseFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(openBookings(file), 0);
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("sProgram LIKE ?"), {kFileRow + QLatin1Char('%')}),
              0)
        << run.output().toStdString();
    EXPECT_EQ(countSamples(file).projects, projects);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitFromOutside, ::testing::ValuesIn(kTrials),
                         [](const ::testing::TestParamInfo<Trial>& info) {
                             return std::string(info.param.name);
                         });

// Waits until the file holds the set's bookings, which the restore commits at once.
bool restored(const QString& databaseFile) {
    const QDeadlineTimer deadline(180000);
    while (bookingsWhere(databaseFile, QStringLiteral("sProgram LIKE ?"),
                         {kFileRow + QLatin1Char('%')}) != kFileRows) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(500);
    }
    return true;
}

using RestoreStoppedByQuit = QuitDuringWork;

// The desktop's quit stops a restore while the automatic backup is on: the quit writes no backup
// over the set the user chose, which stays the backup folder's current one, and a restore at the
// next start takes it.
TEST_F(RestoreStoppedByQuit, TheChosenSetStaysTheOneToRestore) {
    const QString file = createDatabaseIn(home(), withLargeBackupSetAndAutomaticBackup);
    ASSERT_FALSE(file.isEmpty());
    const QString folder = home() + QStringLiteral("/Sicherung/");
    const std::string chosen = filesIn(folder);
    ASSERT_FALSE(chosen.empty());
    {
        ProgramRun run(home(), desktop.display());
        ASSERT_FALSE(runningRestore(run).isEmpty()) << run.output().toStdString();
        run.terminate();
        ASSERT_TRUE(run.waitForEnd(60000)) << run.output().toStdString();
        EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    }
    EXPECT_EQ(filesIn(folder), chosen) << "the set and its version folders stay as they were";
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("sProgram LIKE ?"), {kFileRow + QLatin1Char('%')}),
              0);

    ProgramRun next(home(), desktop.display());
    ASSERT_FALSE(runningRestore(next).isEmpty()) << next.output().toStdString();
    EXPECT_TRUE(restored(file)) << next.output().toStdString();
    quit(next, 120000);
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("sProgram LIKE ?"), {kFileRow + QLatin1Char('%')}),
              kFileRows);
}

} // namespace
