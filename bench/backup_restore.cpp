// The CSV backup of a database of 100,000 bookings (KVHT_BENCH_SIZE), each run with the rotation
// of the set before it into a version folder, against the sqlcipher shell writing the bookings
// table as CSV from the same file (its start and key derivation, a run of SELECT 1, taken off).
// The user's restore of that set (the command as the confirmation calls it: the open work
// committed, every table refilled, the main window, navigator and control window shown again),
// with its peak memory, against the plain SQL of the bookings' part of it: a prepared INSERT of
// the same bookings in one transaction with the kept sums taken away first and summed once
// afterwards, as the restore refills them. For comparison, the same INSERT firing the kept sums'
// triggers row by row. At 1M the INSERT firing the triggers takes many minutes: leave it out with
// --benchmark_filter='BM_Backup|Shell|Restore|SummedOnce'.
#include "BenchHome.h"
#include "LogData.h"
#include "PeakMemory.h"
#include "SqlcipherShell.h"
#include "backup/mdlMain_backup.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "log/LogSumsTable.h"
#include "mainwindow/mdlMain_windows.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <string>

namespace {

const int gBookings = benchBookings(2000);
std::map<std::string, double> gMillis;
QString gFolder;

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

// The median of five runs; of three for the restore and the insert, which take longest.
void measure(benchmark::State& state, const std::string& name, const std::function<void()>& run,
             const std::function<void()>& prepare = {}, int runs = 5) {
    for (auto _ : state)
        gMillis[name] = medianMillis(runs, run, prepare);
    state.counters["ms"] = gMillis[name];
}

// Each backup a day after the one before, so that each keeps the set before it.
void BM_Backup(benchmark::State& s) {
    QDateTime moment(QDate(2024, 1, 1), QTime(12, 0));
    measure(
        s, "backup", [] { mdlMain::StartBackup(gFolder, false, false); },
        [&moment] {
            moment = moment.addDays(1);
            fw::Clock::setSource([moment] { return moment; });
        });
    fw::Clock::setSource({});
}

void shell(const QString& statement) {
    sqlcipherCsv(statement, gFolder + QStringLiteral("shell.csv"));
}

void BM_ShellStart(benchmark::State& s) {
    measure(s, "shell start", [] { shell(QStringLiteral("SELECT 1")); });
}

void BM_ShellCsv(benchmark::State& s) {
    measure(s, "shell",
            [] { shell(QStringLiteral("SELECT * FROM T_SysActionLog ORDER BY TKey")); });
}

qint64 bookingsNow() {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toLongLong();
}

void BM_Restore(benchmark::State& s) {
    // What the generation and the backups freed goes back to the system first: the peak counts
    // from the memory the process holds as the restore starts, as a started program would.
    malloc_trim(0);
    gMillis["restore start MB"] = residentMegabytes();
    resetPeakMemory();
    measure(
        s, "restore",
        [] {
            mdlMain::StartRecover(gFolder, true);
            if (bookingsNow() != gBookings)
                std::fprintf(stderr, "restore refused: %lld bookings\n", bookingsNow());
        },
        // One booking less before each run: only a restore brings it back.
        [] {
            db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey = (SELECT "
                                        "MAX(TKey) FROM T_SysActionLog)"));
            db().commit();
        },
        3);
    gMillis["restore peak MB"] = peakMegabytes();
    s.counters["peak_MB"] = gMillis["restore peak MB"];
}

// The bookings as the backup holds them, kept aside in a scratch table of the connection.
void keepBookingsAside() {
    db().execute(QStringLiteral("DROP TABLE IF EXISTS temp.bench_rows"));
    db().execute(QStringLiteral("CREATE TEMP TABLE bench_rows AS SELECT * FROM T_SysActionLog"));
}

// A prepared INSERT of every booking kept aside, each row's values bound straight from the
// engine.
void insertRows() {
    sqlite3* handle = db().handle();
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle, "SELECT * FROM temp.bench_rows ORDER BY TKey", -1, &select, nullptr);
    sqlite3_prepare_v2(handle,
                       "INSERT INTO T_SysActionLog VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(select); ++c)
            sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::fprintf(stderr, "insert refused: %s\n", sqlite3_errmsg(handle));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
}

void emptyTheBookings() {
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    db().commit();
}

void BM_BulkInsert(benchmark::State& s) {
    keepBookingsAside();
    measure(
        s, "insert",
        [] {
            insertRows();
            db().commit();
        },
        emptyTheBookings, 3);
}

void BM_BulkInsertSummedOnce(benchmark::State& s) {
    keepBookingsAside();
    measure(
        s, "insert summed once",
        [] {
            LogSumsTable::drop(db());
            insertRows();
            LogSumsTable::rebuild(db());
            db().commit();
        },
        emptyTheBookings, 3);
}

BENCHMARK(BM_Backup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellCsv)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkInsertSummedOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

void ratio(const char* what, double ours, double theirs) {
    std::printf("%-44s %9.2f ms\n", what, ours);
    std::printf("%-44s %9.2f\n", "ratio", theirs > 0 ? ours / theirs : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    gFolder = home.dir.path() + QStringLiteral("/Backup/");
    QDir().mkpath(gFolder);
    useStandardLog(db(), gBookings);
    // The user restores with the windows of a started program on screen.
    mdlMain::ShowMainWindow(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double shellNet = gMillis["shell"] - gMillis["shell start"];
    std::printf("%-44s %9.2f ms (start %.2f ms)\n", "sqlcipher -csv of the bookings, net", shellNet,
                gMillis["shell start"]);
    ratio("backup with rotation", gMillis["backup"], shellNet);
    std::printf("%-44s %9.2f ms\n", "prepared INSERT firing the sums' triggers", gMillis["insert"]);
    std::printf("%-44s %9.2f ms\n", "prepared INSERT, kept sums summed once",
                gMillis["insert summed once"]);
    ratio("restore against it", gMillis["restore"], gMillis["insert summed once"]);
    std::printf("%-44s %9.1f MB (%.1f MB as it starts)\n", "restore, peak memory (VmHWM)",
                gMillis["restore peak MB"], gMillis["restore start MB"]);
    std::printf("bookings: %s\n", benchBookingsText());
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
