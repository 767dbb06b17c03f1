// The import of a booking file of 100,000 bookings (fewer at KVHT_BENCH_SIZE=1k) into a database
// of KVHT_BENCH_SIZE bookings: a project's log exported as a Macintosh booking file, imported
// replacing into another project, then the same file imported synchronising (every row found,
// none added). The database is as a started program leaves it: the list's indexes and the kept
// sums with their triggers. Beside it the floor of the replacing import's result: a prepared
// INSERT of the same rows into the log without the program's triggers, in one transaction, the
// kept sums taken away first and summed once afterwards. Peak memory of the replacing import.
#include "BenchHome.h"
#include "LogData.h"
#include "PeakMemory.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "fw/Database.h"
#include "fw/Modal.h"
#include "log/LogSumsTable.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

namespace {

const int kRows = qMin(benchBookings(2000), 100000);
QString gFolder;
QString gFile;
qint64 gTarget = 0;

struct Figures {
    double replace = 0; // ms
    double sync = 0;
    double insert = 0;
    double peak = 0; // MB
} gFigures;

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

// The standard log of kRows bookings in the default project, as a file, and as many bookings
// again in a project of their own as make up the log's size.
void prepare() {
    useStandardLog(db(), kRows);
    // A booking file holds a cost with the time it was booked at; the log's costs have none.
    db().execute(QStringLiteral("UPDATE T_SysActionLog SET sStartTime = '12:00:00 Uhr' WHERE "
                                "sStartTime = '-'"));
    db().commit();
    mdlMain::sgActiveProject = CProjects().GetDefaultProject();
    gFile = gFolder + QStringLiteral("/log.csv");
    mdlMain::ExportToExcel(false, gFile, false, false);
    CProjects().AddNewProject(QStringLiteral("Rest"));
    const int rest = benchBookings(2000) - kRows;
    if (rest > 0)
        generateStandardLog(db(), CProjects().GetProjectKey(QStringLiteral("Rest")), rest,
                            kRows + 1);
    LogSumsTable::rebuild(db());
    db().commit();
    gTarget = qint64(CProjects().GetProjectKey(QStringLiteral("Ziel")));
}

void BM_ImportReplacing(benchmark::State& state) {
    resetPeakMemory();
    for (auto _ : state)
        gFigures.replace =
            medianMillis(1, [] { mdlMain::Import(QStringLiteral("Ziel"), gFile, false, false); });
    gFigures.peak = peakMegabytes();
    if (mdlMain::bgImportError)
        std::fprintf(stderr, "the import was refused\n");
    state.counters["ms"] = gFigures.replace;
    state.counters["peak_MB"] = gFigures.peak;
}

void BM_ImportSynchronising(benchmark::State& state) {
    for (auto _ : state)
        gFigures.sync =
            medianMillis(1, [] { mdlMain::Import(QStringLiteral("Ziel"), gFile, true, false); });
    state.counters["ms"] = gFigures.sync;
}

// A prepared INSERT of the imported rows kept aside, each row's values bound straight from the
// engine, into the log without triggers.
void insertRows() {
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND "
                                   "tbl_name = 'T_SysActionLog' COLLATE NOCASE"))
            .toInt() > 0)
        std::fprintf(stderr, "the floor pays a trigger of the log\n");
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

// The target emptied, and the log left without the watched times' triggers; the kept sums take
// theirs away in the run.
void emptyTheTarget() {
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = ?"), {gTarget});
    WatchedTimes::DropTriggers(db());
    db().commit();
}

void BM_InsertSummedOnce(benchmark::State& state) {
    db().execute(QStringLiteral("DROP TABLE IF EXISTS temp.bench_rows"));
    db().execute(QStringLiteral("CREATE TEMP TABLE bench_rows AS SELECT * FROM T_SysActionLog "
                                "WHERE dProjectKey = ?"),
                 {gTarget});
    for (auto _ : state)
        gFigures.insert = medianMillis(
            3,
            [] {
                LogSumsTable::drop(db());
                insertRows();
                LogSumsTable::rebuild(db());
                db().commit();
            },
            emptyTheTarget);
    WatchedTimes::MakeTriggers(db());
    db().commit();
    state.counters["ms"] = gFigures.insert;
}

BENCHMARK(BM_ImportReplacing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSynchronising)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSummedOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    // A message would wait for a person: it is printed and closed.
    fw::Modal::setAnswerer([](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            std::fprintf(stderr, "message: %s\n", qPrintable(label->text()));
        dialog.reject();
    });
    gFolder = home.dir.path();
    CProjects().AddNewProject(QStringLiteral("Ziel"));
    for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                               "FilterActionsOnly", "FilterProgramsOnly"})
        mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
    db().commit();
    prepare();
    frmMainMenu::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = gFigures;
    std::printf("%d rows into a log of %s: replacing %.0f ms (%.1f us a row), synchronising "
                "%.0f ms\n",
                kRows, benchBookingsText(), f.replace, f.replace * 1000 / kRows, f.sync);
    std::printf(
        "prepared INSERT without triggers, kept sums summed once: %.0f ms (%.1f us a row)\n",
        f.insert, f.insert * 1000 / kRows);
    std::printf("replacing against it: %.2f\n", f.insert > 0 ? f.replace / f.insert : 0.0);
    std::printf("replacing, peak memory (VmHWM): %.1f MB\n", f.peak);
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
