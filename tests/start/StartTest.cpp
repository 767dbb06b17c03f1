#include "start/StartSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <functional>

namespace {

const QString kNavigator = QStringLiteral("Projektnavigator");
const QString kStartInfo = QStringLiteral("Startinformationen");

// Another program is brought to the front until the program shows that it went to the background.
// A program still ending its start (or its activation) may take the front back once, as it does
// when a window of its own opens: the user then clicks the other program again.
bool goAwayUntil(Desktop& desktop, const std::function<bool(int)>& wentAway) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        desktop.activateOtherProgram();
        if (wentAway(10000))
            return true;
    }
    return false;
}

// The safety copy taken at start holds everything the first start wrote.
TEST_F(RealProgram, FirstStartShowsTheMainWindowAndItsSafetyCopyHoldsTheWholeSample) {
    const SampleCounts full = newDatabaseCounts();
    ASSERT_GT(full.projects, 0);
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    EXPECT_EQ(desktop.windows(run.pid(), kMainTitle, kMain).size(), 1);
    const QString copy = databaseFolder() + QStringLiteral("HortalProjects.backup");
    SampleCounts copied;
    for (int i = 0; i < 300 && !copied.holdsAllOf(full); ++i) {
        QThread::msleep(100);
        if (QFileInfo::exists(copy))
            copied = countSamples(copy);
    }
    EXPECT_EQ(copied.projects, full.projects);
    EXPECT_EQ(copied.bookings, full.bookings);
    quit(run);
    EXPECT_TRUE(countSamples(databaseFile()).holdsAllOf(full));
}

TEST_F(RealProgram, CtrlQQuitsWhileTheSplashIsShown) {
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(run.start());
    const QString splash = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
    ASSERT_FALSE(splash.isEmpty()) << run.output().toStdString();
    desktop.pressUntilGone(splash, {"ctrl+q"}, 30000);
    EXPECT_TRUE(run.waitForEnd(30000)) << "still running after Ctrl+Q";
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_FALSE(run.crashed());
}

// With the main window minimized while the program is in the background, every window of the
// program, and the main window's own taskbar entry, brings it back.
TEST_F(RealProgram, EveryVisibleWindowLeadsBackToTheProgram) {
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
    ASSERT_FALSE(desktop.waitForWindow(run.pid(), kStartInfo, 20000).isEmpty());

    const auto goAway = [&] {
        ASSERT_TRUE(goAwayUntil(desktop, [&](int timeoutMs) {
            return desktop.waitForState(main, "Iconic", timeoutMs);
        })) << "the main window keeps its taskbar entry";
    };
    // The control window, the navigator, the start information.
    const QList<QPair<QString, QString>> ways = {
        {kTitle, kTool}, {kNavigator, {}}, {kStartInfo, {}}};
    for (const auto& [title, type] : ways) {
        ASSERT_NO_FATAL_FAILURE(goAway());
        const QString window = desktop.waitForWindow(run.pid(), title, 30000, type);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        desktop.clickInto(window);
        EXPECT_TRUE(desktop.waitForState(main, "Normal", 30000))
            << "no way back through " << title.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(goAway());
    desktop.xdotool({"windowactivate", main}); // as the taskbar does
    EXPECT_TRUE(desktop.waitForState(main, "Normal", 30000));
    quit(run);
}

TEST_F(RealProgram, ASecondStartBringsTheRunningProgramForwardAndEnds) {
    ProgramRun first(home(), desktop.display());
    ASSERT_TRUE(first.start());
    ASSERT_FALSE(desktop.waitForWindow(first.pid(), kTitle, 60000, kDialog).isEmpty());
    ProgramRun duringSplash(home(), desktop.display());
    ASSERT_TRUE(duringSplash.start());
    EXPECT_TRUE(duringSplash.waitForEnd(30000));
    EXPECT_EQ(duringSplash.exitCode(), 0) << duringSplash.output().toStdString();

    ASSERT_FALSE(desktop.waitForWindow(first.pid(), kNavigator, 60000).isEmpty());
    ASSERT_FALSE(desktop.waitForWindow(first.pid(), kStartInfo, 20000).isEmpty());
    ASSERT_TRUE(goAwayUntil(desktop, [&](int timeoutMs) {
        return desktop.waitForNoWindow(first.pid(), kMainTitle, timeoutMs, kMain);
    }));
    ProgramRun later(home(), desktop.display());
    ASSERT_TRUE(later.start());
    EXPECT_TRUE(later.waitForEnd(30000));
    EXPECT_EQ(later.exitCode(), 0) << later.output().toStdString();
    EXPECT_FALSE(desktop.waitForWindow(first.pid(), kMainTitle, 30000, kMain).isEmpty());
    EXPECT_EQ(desktop.activePid(), first.pid());
    EXPECT_EQ(desktop.xdotool({"search", "--onlyvisible", "--name", "^Projektnavigator$"})
                  .split('\n', Qt::SkipEmptyParts)
                  .size(),
              1);
    quit(first);
}

// A program killed earlier left its lock file as an earlier version wrote it, naming its process
// number, which another user's program now has: the start is no second one and shows its main
// window instead of saying that the program runs already.
TEST_F(RealProgram, ALockLeftByAKilledProgramIsNoSecondStartWhoeverHasItsNumberNow) {
    QTemporaryDir otherHome;
    ASSERT_TRUE(ProgramRun::prepareHome(otherHome.path(), false));
    ProgramRun other(otherHome.path(), desktop.display());
    ASSERT_TRUE(startToMainWindow(other));
    QFile lock(home() + QStringLiteral("/run/kv-horatally.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(other.pid()) + "\nkv-horatally\n" +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n');
    lock.close();

    ProgramRun run(home(), desktop.display());
    EXPECT_TRUE(startToMainWindow(run, 90000)) << run.output().toStdString();
    quit(run);
    quit(other);
}

TEST_F(RealProgram, PlugInExchangeFilesLeftByACrashAreRemovedAtStart) {
    const QString plugIns = databaseFolder() + QStringLiteral("PlugIns/");
    ASSERT_TRUE(QDir().mkpath(plugIns));
    for (const char* name : {"PLS.dat", "PLR.dat"}) {
        QFile file(plugIns + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(plugIns + QStringLiteral("PLS.dat")));
    EXPECT_FALSE(QFileInfo::exists(plugIns + QStringLiteral("PLR.dat")));
    quit(run);
}

// A settings file written on Linux is UTF-8; the folder it names holds the database.
TEST_F(RealProgram, AUtf8SettingsFileNamesTheDatabaseFolder) {
    const QString chosen = home() + QStringLiteral("/Daten/Büro für Müller");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const QString ini = home() + QStringLiteral("/.config/KV-Horatally/KVDB.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).absolutePath()));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(chosen.toUtf8() + "\n");
    file.close();
    ASSERT_NO_FATAL_FAILURE(startAndQuit());
    EXPECT_TRUE(QFileInfo::exists(chosen + QStringLiteral("/HortalProjects.ht")));
    EXPECT_FALSE(QFileInfo::exists(databaseFile()));
}

} // namespace
