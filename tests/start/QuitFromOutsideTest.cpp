#include "start/StartSupport.h"

#include "db/AccessPassword.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QFile>
#include <QPoint>
#include <QThread>
#include <functional>

namespace {

class QuitFromOutside;

// One state of the program in which the desktop asks it to quit: how its database is made, and
// how a user brings the program there. open gives the window that shows the state, or a
// description of what it did where no window of its own shows it (a drag, a menu).
struct Trial {
    const char* name; // the test's name
    std::function<void(fw::Database&)> prepare;
    std::function<QString(QuitFromOutside&, ProgramRun&)> open;
    bool asUser = false;
};

// A failing row names itself.
[[maybe_unused]] void PrintTo(const Trial& trial, std::ostream* out) {
    *out << trial.name;
}

class QuitFromOutside : public RealProgram, public ::testing::WithParamInterface<Trial> {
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

private:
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

void recordEverything(fw::Database& db) {
    addBookingToStartProject(db);
    CProjects projects;
    projects.SetLogAll(projects.GetDefaultProject(), true);
    // The start information would lie over the main window.
    mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
}

void withPassword(fw::Database& db) {
    recordEverything(db);
    AccessPassword::Store(QStringLiteral("geheim"));
}

using Run = ProgramRun;
using Q = QuitFromOutside;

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
};

// SIGTERM, as the desktop sends it at the end of a session, ends the program in order from any
// state: within 5 seconds, with exit code 0, no fatal window, no new start, and no booking left
// running in the database.
TEST_P(QuitFromOutside, EndsInOrder) {
    const Trial& trial = GetParam();
    const QString file = createDatabaseIn(home(), trial.prepare);
    ASSERT_FALSE(file.isEmpty());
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
}

INSTANTIATE_TEST_SUITE_P(Table, QuitFromOutside, ::testing::ValuesIn(kTrials),
                         [](const ::testing::TestParamInfo<Trial>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
