// A database of 50,000 dictionary words and 100,000 bookings: a completion lookup, the rollback
// of a step of 1,000 changed bookings, and the safety copy of the database file.
#include "BenchHome.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kWords = benchSize(50000, 500);
const int kBookings = benchSize(100000, 2000);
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

void fillBookings(fw::Database& db, double projectKey) {
    for (int key = 1; key <= kBookings; ++key) {
        const QDate day = QDate(2020, 1, 1).addDays(key / 40);
        db.execute(
            "INSERT INTO T_SysActionLog VALUES (?, 'Montag, 1. Januar 2024', "
            "'10:00:00 Uhr', ?, ?, ?, '10:00:00 Uhr', '10:05:00 Uhr', '00:05:00', 5, 0, 0, ?)",
            {key, projectKey, QStringLiteral("Editor - Dokument %1").arg(key % 50),
             day.toString("dd.MM.yyyy"), day.toString("yyyy-MM-dd")});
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

void BM_SafetyCopyOf100000Bookings(benchmark::State& state) {
    mdlMain::ActiveConnection().commit();
    for (auto _ : state)
        CProjects().CreateBackupDB(mdlMain::sgDatabasePath, true);
}
BENCHMARK(BM_SafetyCopyOf100000Bookings)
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
    fillBookings(db, CProjects().GetProjectKey("Benchmark"));
    db.commit();
    std::printf("%d dictionary words, %d bookings, database file %lld KB\n", kWords, kBookings,
                QFileInfo(mdlMain::sgDatabasePath + "HortalProjects.ht").size() / 1024);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
