// A project of 100,000 bookings (KVHT_BENCH_SIZE), half of them costs, half program time, on a
// database as a started program leaves it: putting VAT into the amounts of 10 and of 1,000
// selected rows and deleting them (the time per booking should grow neither with the selection
// nor with the log: the same 500 costs are also changed in a log of 1,000 bookings), each beside
// a plain UPDATE or DELETE of the same rows with a commit, and deleting every program booking of
// the project. The 500 costs are spread over the log (one in every few hundred rows, each on a page
// of its own) or neighbours, as a user selects a stretch of the list with Shift. Each prints the
// pages its commit wrote into the file: what grows with the log.
#include "BenchHome.h"
#include "LogData.h"
#include "TimeCollector.h"
#include "calc/mdlMain_undo.h"
#include "confirm/SelectedBookings.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <string>

namespace {

const int kBookings = benchBookings(2000);
const int kSmallLog = benchSize(1000, 200);
const int kFew = benchSize(500, 50);
int gLog = 0;

fw::Database& db() {
    return mdlMain::ActiveConnection();
}

// The log of that many bookings, made anew when the size changes.
void useLogOf(int bookings) {
    if (gLog == bookings)
        return;
    db().execute("DELETE FROM T_SysActionLog");
    db().execute("DELETE FROM T_SysRollbackTable");
    generateCostAndProgramBookings(db(), CProjects().GetProjectKey("Benchmark"), bookings);
    db().commit();
    gLog = bookings;
}

// Keys of costs spread evenly over the log, or of neighbouring costs (every other booking is one).
int strideOf(int count, bool spread) {
    return spread ? gLog / count : 2;
}

// A list of count selected cost rows, as the main list shows them.
void selectCosts(fw::ListBox& list, int count, bool spread) {
    list.setColumns(8, 6);
    const int stride = strideOf(count, spread);
    for (int i = 0; i < count; ++i) {
        const int key = (i * stride / 2 + 1) * 2;
        const int row = list.AddRow(
            {QStringLiteral("Editor %1").arg(key % 50), "", "", "", "", "", QString::number(key)});
        list.setRowTag(row, QStringLiteral("Cost"));
        list.setSelected(row, true);
    }
}

// The pages the database wrote into its file since the last call.
int pagesWritten() {
    int current = 0;
    int highest = 0;
    sqlite3_db_status(db().handle(), SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 1);
    return current;
}

void countPages(benchmark::State& state, int pages) {
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}

// Arguments: selected rows, bookings in the log, spread (1) or neighbours (0).
void sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"selected", "log", "spread"})
        ->Args({10, kBookings, 1})
        ->Args({benchSize(1000, 100), kBookings, 1})
        ->Args({kFew, kSmallLog, 1})
        ->Args({kFew, kBookings, 1})
        ->Args({kFew, kSmallLog, 0})
        ->Args({kFew, kBookings, 0})
        ->Unit(benchmark::kMillisecond);
    oneIterationInSmoke(bench);
}

// The row ids of the selected rows, kept to put the rows back there after a deletion: a row
// filed anew goes to the table's end, and the next round would delete neighbours.
void keepPlaces(const QString& keys) {
    db().execute(QStringLiteral("DROP TABLE IF EXISTS temp.bench_places"));
    db().execute(QStringLiteral("CREATE TEMP TABLE bench_places AS SELECT rowid AS iRow, TKey FROM "
                                "T_SysActionLog WHERE TKey IN (%1)")
                     .arg(keys));
}

void backInPlace(const QString& keys) {
    db().execute(QStringLiteral("UPDATE T_SysActionLog SET rowid = (SELECT iRow FROM "
                                "temp.bench_places p WHERE p.TKey = T_SysActionLog.TKey) WHERE "
                                "TKey IN (%1)")
                     .arg(keys));
    db().commit();
}

QString costKeys(int count, bool spread);

void addTax(benchmark::State& state) {
    useLogOf(int(state.range(1)));
    fw::ListBox list;
    selectCosts(list, int(state.range(0)), state.range(2) != 0);
    pagesWritten();
    for (auto _ : state)
        SelectedBookings::ChangeAmounts(list, SelectedBookings::AmountChange::AddTax);
    countPages(state, pagesWritten());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(addTax)->Apply(sizes);

void deleteRows(benchmark::State& state) {
    useLogOf(int(state.range(1)));
    fw::ListBox list;
    selectCosts(list, int(state.range(0)), state.range(2) != 0);
    const QString keys = costKeys(int(state.range(0)), state.range(2) != 0);
    keepPlaces(keys);
    int pages = 0;
    pagesWritten();
    for (auto _ : state) {
        SelectedBookings::Delete(list);
        state.PauseTiming();
        pages += pagesWritten();
        mdlMain::Rollback(); // the bookings come back for the next round
        backInPlace(keys);
        pagesWritten();
        state.ResumeTiming();
    }
    countPages(state, pages);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(deleteRows)->Apply(sizes);

// The keys of the rows selectCosts selects, as an SQL list.
QString costKeys(int count, bool spread) {
    QStringList keys;
    const int stride = strideOf(count, spread);
    for (int i = 0; i < count; ++i)
        keys << QString::number((i * stride / 2 + 1) * 2);
    return keys.join(QLatin1Char(','));
}

void plainUpdate(benchmark::State& state) {
    useLogOf(int(state.range(1)));
    const QString keys = costKeys(int(state.range(0)), state.range(2) != 0);
    pagesWritten();
    for (auto _ : state) {
        db().execute(QStringLiteral("UPDATE T_SysActionLog SET dAmount = ROUND(dAmount * 1.19, "
                                    "2) WHERE TKey IN (%1)")
                         .arg(keys));
        db().commit();
    }
    countPages(state, pagesWritten());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(plainUpdate)->Apply(sizes);

void plainDelete(benchmark::State& state) {
    useLogOf(int(state.range(1)));
    const QString keys = costKeys(int(state.range(0)), state.range(2) != 0);
    db().execute(QStringLiteral("DROP TABLE IF EXISTS temp.bench_rows"));
    db().execute(
        QStringLiteral("CREATE TEMP TABLE bench_rows AS SELECT * FROM T_SysActionLog WHERE TKey "
                       "IN (%1)")
            .arg(keys));
    keepPlaces(keys);
    int pages = 0;
    pagesWritten();
    for (auto _ : state) {
        db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey IN (%1)").arg(keys));
        db().commit();
        state.PauseTiming(); // the rows come back for the next round
        pages += pagesWritten();
        db().execute(QStringLiteral("INSERT INTO T_SysActionLog SELECT * FROM temp.bench_rows"));
        backInPlace(keys);
        pagesWritten();
        state.ResumeTiming();
    }
    countPages(state, pages);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(plainDelete)->Apply(sizes);

std::string name(const char* operation, int selected, int log, bool spread) {
    return std::string(operation) + "/selected:" + std::to_string(selected) +
           "/log:" + std::to_string(log) + "/spread:" + std::to_string(spread ? 1 : 0);
}

// The time per selected booking of one case over that of another.
void printRatio(const TimeCollector& times, const char* operation, int selected, int log,
                int baseSelected, int baseLog, bool spread = true) {
    const double base = times.millis(name(operation, baseSelected, baseLog, spread)) / baseSelected;
    const double per = times.millis(name(operation, selected, log, spread)) / selected;
    std::printf("%-10s per booking, %d selected in %d vs %d selected in %d%s: %.2f\n", operation,
                selected, log, baseSelected, baseLog, spread ? "" : ", neighbours",
                base > 0 ? per / base : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark"))
        return 1;
    prepareAsStarted(db());
    mdlMain::sgActiveProject = QStringLiteral("Benchmark");
    mdlMain::dgTaxes = 19;
    std::printf("%d bookings\n", kBookings);

    benchmark::Initialize(&argc, argv);
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    for (const char* operation : {"addTax", "plainUpdate", "deleteRows", "plainDelete"}) {
        printRatio(times, operation, benchSize(1000, 100), kBookings, 10, kBookings);
        printRatio(times, operation, kFew, kBookings, kFew, kSmallLog);
        printRatio(times, operation, kFew, kBookings, kFew, kSmallLog, false);
    }

    // Once, at the end: it deletes half of the log.
    useLogOf(kBookings);
    QElapsedTimer timer;
    timer.start();
    CProjects().DeleteAllPrograms(QStringLiteral("Benchmark"), mdlMain::sgDatabasePath);
    std::printf("DeleteAllPrograms on %d bookings: %lld ms\n", kBookings, timer.elapsed());
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
