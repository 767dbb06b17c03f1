/*
 * Kills a series of first starts with SIGKILL, one at a time and each in a home folder of its own,
 * then starts the program again on every one of those homes in batches. A vector of trials carries
 * the home, the delay and the findings from the first pass to the second and on to the printed
 * report. A trial passes when the second start shows its main window and the database holds all
 * the samples that an undisturbed new database has.
 */
#include "start/StartSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <iostream>
#include <memory>
#include <random>

namespace {

constexpr int kTrials = 40;
// The next starts run side by side on the one desktop, this many at a time.
constexpr int kAtOnce = 8;

struct Trial {
    // Created only when its trial runs and kept until the vector goes at the test's end, so the
    // second start finds the very folder the kill left.
    std::unique_ptr<QTemporaryDir> home;
    int killedAtMs = 0;
    QString leftBehind;
    QString outcome;
    bool passed = false;
};

// Must be read before the next start, which changes the folder. SQLite keeps its rollback journal
// beside the file, so a leftover one points to a kill inside a transaction.
QString fileState(const QString& folder) {
    const QFileInfo file(folder + QStringLiteral("HortalProjects.ht"));
    if (!file.exists())
        return QStringLiteral("keine Datei");
    QString state = QStringLiteral("Datei %1 Bytes").arg(file.size());
    if (QFileInfo::exists(file.filePath() + QStringLiteral("-journal")))
        state += QStringLiteral(", Journal");
    if (QFileInfo::exists(file.filePath() + QStringLiteral(".kvhtnew")))
        state += QStringLiteral(", halbe neue Datei");
    return state;
}

// kill -9 at a random moment of the first two seconds of a first start; the next start must show
// the main window over the full sample data.
TEST_F(RealProgram, AFirstStartKilledAtAnyMomentLeavesWhatTheNextStartCompletes) {
    const SampleCounts full = newDatabaseCounts();
    ASSERT_GT(full.projects, 0);
    // The fixed seed repeats the same delays on each run with the same standard library; both
    // bounds, 0 and 2000, can be drawn.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> moment(0, 2000);
    std::vector<Trial> trials(kTrials);
    for (Trial& trial : trials) {
        trial.home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(ProgramRun::prepareHome(trial.home->path(), false));
        trial.killedAtMs = moment(random);
        ProgramRun run(trial.home->path(), desktop.display());
        ASSERT_TRUE(run.start());
        QThread::msleep(trial.killedAtMs);
        run.kill();
        // The folder is looked at only after this wait, so that the dying process does not change
        // it meanwhile.
        run.waitForEnd(5000);
        trial.leftBehind = fileState(ProgramRun::databaseFolder(trial.home->path()));
    }
    for (int first = 0; first < kTrials; first += kAtOnce) {
        std::vector<std::unique_ptr<ProgramRun>> runs;
        for (int i = first; i < qMin(first + kAtOnce, kTrials); ++i) {
            runs.push_back(std::make_unique<ProgramRun>(trials[i].home->path(), desktop.display()));
            runs.back()->start();
        }
        for (int i = first; i < qMin(first + kAtOnce, kTrials); ++i) {
            // The batch's runs count from zero: trial 19 belongs to the batch with first = 16 and
            // is run 3.
            ProgramRun& run = *runs[i - first];
            Trial& trial = trials[i];
            // Side by side the programs take the front from each other, which minimizes a main
            // window.
            const bool shown = mainWindowShows(run, 120000, true);
            // Ended before the counting, so the samples are read from a file the program has let
            // go.
            run.terminate();
            run.waitForEnd(20000);
            const SampleCounts counts =
                countSamples(ProgramRun::databaseFolder(trial.home->path()) +
                             QStringLiteral("HortalProjects.ht"));
            trial.passed = shown && counts.holdsAllOf(full);
            trial.outcome = QStringLiteral("%1, %2 Projekte, %3 Buchungen")
                                .arg(shown ? QStringLiteral("Hauptfenster gezeigt")
                                           : QStringLiteral("KEIN Hauptfenster"))
                                .arg(counts.projects)
                                .arg(counts.bookings);
            if (!shown)
                trial.outcome += QStringLiteral("; Ausgabe: ") + run.output().right(400);
        }
    }
    int passed = 0;
    for (int i = 0; i < kTrials; ++i) {
        const Trial& trial = trials[i];
        passed += trial.passed;
        std::cout << "trial " << i + 1 << ": killed at " << trial.killedAtMs << " ms, left "
                  << trial.leftBehind.toStdString()
                  << "; next start: " << trial.outcome.toStdString()
                  << (trial.passed ? " - ok" : " - FAILED") << std::endl;
    }
    // Checked once after the loop, so a failure still prints the line of every trial.
    EXPECT_EQ(passed, kTrials);
}

} // namespace
