// A database of 50,000 dictionary words and 100,000 bookings (KVHT_BENCH_SIZE), as a started
// program leaves it: a completion lookup, the rollback of a step of 1,000 changed bookings, and
// the safety copy of the database file: its time, the process's peak memory, and how long a
// commit during the copy waits.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {

const int kWords = benchSize(50000, 500);
const int kBookings = benchBookings(2000);
const int kStep = benchSize(1000, 100);
// The step's bookings lie in the middle of the log.
const int kFirstOfStep = kBookings / 2 + 1;

QString randomWord(QRandomGenerator& random) {
    QString word;
    const int length = 4 + random.bounded(9);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + random.bounded(26));
    if (random.bounded(2))
        word[0] = word[0].toUpper();
    return word;
}

void fillDictionary(fw::Database& db) {
    QRandomGenerator random(42);
    for (int key = 1; key <= kWords; ++key) {
        db.execute("INSERT INTO T_SysDictionary VALUES (?, 'Montag, 1. Januar 2024', "
                   "'10:00:00 Uhr', ?, ?)",
                   {key, randomWord(random), 1 + random.bounded(500)});
    }
}

// Proposals for what the user has typed so far: one letter matches about 2,000 words.
void lookup(benchmark::State& state, const QStringList& prefixes) {
    int i = 0;
    for (auto _ : state) {
        CDictionary words;
        words.GetWords(prefixes[i++ % prefixes.size()]);
        benchmark::DoNotOptimize(words.sWords.size());
    }
}

void BM_CompletionLookupOneLetter(benchmark::State& state) {
    lookup(state, {"e", "K", "m", "T"});
}
BENCHMARK(BM_CompletionLookupOneLetter)->Apply(oneIterationInSmoke)->Unit(benchmark::kMicrosecond);

void BM_CompletionLookupThreeLetters(benchmark::State& state) {
    lookup(state, {"kar", "Mon", "ste", "Qui"});
}
BENCHMARK(BM_CompletionLookupThreeLetters)
    ->Apply(oneIterationInSmoke)
    ->Unit(benchmark::kMicrosecond);

void BM_RollbackOf1000Bookings(benchmark::State& state) {
    fw::Database& db = mdlMain::ActiveConnection();
    for (int key = kFirstOfStep; key < kFirstOfStep + kStep; ++key)
        CProjects().SetRollbackTable(key, key == kFirstOfStep ? "upd" : "updAll");
    db.execute("UPDATE T_SysActionLog SET dAmount = 7 WHERE TKey BETWEEN ? AND ?",
               {kFirstOfStep, kFirstOfStep + kStep - 1});
    for (auto _ : state)
        CProjects().Rollback();
    db.commit();
}
BENCHMARK(BM_RollbackOf1000Bookings)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// The process's peak memory so far in MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void BM_SafetyCopy(benchmark::State& state) {
    mdlMain::ActiveConnection().commit();
    for (auto _ : state)
        CProjects().CreateBackupDB(mdlMain::sgDatabasePath, true);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SafetyCopy)->Iterations(benchIterations(5))->Unit(benchmark::kMillisecond);

// One written row committed; its time in milliseconds, the commit's own writes to the disk
// included.
double commitOneWrite() {
    const auto begin = std::chrono::steady_clock::now();
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("UPDATE T_SysOptions SET dTaxes = dTaxes");
    db.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

// The same commit with no copy at work, for comparison.
void BM_CommitWithoutACopy(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state)
        longest = std::max(longest, commitOneWrite());
    state.counters["longest_commit_ms"] = longest;
}
BENCHMARK(BM_CommitWithoutACopy)->Iterations(benchIterations(5))->Unit(benchmark::kMillisecond);

// The safety copy on its thread, as the start runs it, and a booking written and committed 100 ms
// after it began: the longest wait of that commit over the runs (the goal: under a second), and
// the copy's whole time, begun anew after the commit.
void BM_CommitDuringTheSafetyCopy(benchmark::State& state) {
    fw::Database& db = mdlMain::ActiveConnection();
    db.commit();
    db.setBusyTimeout(30000);
    double longest = 0;
    for (auto _ : state) {
        std::atomic<bool> failed = false;
        std::thread copier([&] {
            try {
                CProjects().CreateBackupDB(mdlMain::sgDatabasePath, true);
            } catch (const std::exception&) {
                failed = true;
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        longest = std::max(longest, commitOneWrite());
        copier.join();
        if (failed)
            state.SkipWithError("the copy failed");
    }
    state.counters["longest_commit_wait_ms"] = longest;
}
BENCHMARK(BM_CommitDuringTheSafetyCopy)
    ->Iterations(benchIterations(5))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark"))
        return 1;
    fw::Database& db = mdlMain::ActiveConnection();
    // The generated rows take the keys from 1: the sample rows of a new database make way.
    db.execute("DELETE FROM T_SysDictionary");
    db.execute("DELETE FROM T_SysActionLog");
    db.execute("DELETE FROM T_SysRollbackTable");
    fillDictionary(db);
    generateStandardLog(db, CProjects().GetProjectKey("Benchmark"), kBookings);
    prepareAsStarted(db);
    std::printf("%d dictionary words, %d bookings, database file %lld KB\n", kWords, kBookings,
                QFileInfo(mdlMain::sgDatabasePath + "HortalProjects.ht").size() / 1024);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
