// The answer to the invoice plug-in's request over a view of 100,000 bookings (KVHT_BENCH_SIZE):
// the whole exchange step (taking the request, the checks, the rows, the answer file) against
// stepping the same SELECT raw through the engine, in the same run.
#include "BenchHome.h"
#include "LogData.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "plugins/mdlMain_pluginexchange.h"
#include "recording/mdlMain_recordingstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <string>

namespace {

qint64 gKey = 0;
std::map<std::string, double> gMillis;
const QByteArray kRequest = "SELECT * FROM T_SysActionLog WHERE 1 ORDER BY TKey";

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

QString folder() {
    return mdlMain::sgDatabasePath + QStringLiteral("PlugIns");
}

void writeRequest() {
    QFile file(folder() + QStringLiteral("/PLS.dat"));
    if (file.open(QIODevice::WriteOnly))
        file.write(kRequest);
}

void BM_Exchange(benchmark::State& s) {
    for (auto _ : s)
        gMillis["exchange"] = medianMillis(7, mdlMain::CheckForPlugInSQL, writeRequest);
    s.counters["ms"] = gMillis["exchange"];
    s.counters["bytes"] = double(QFile(folder() + QStringLiteral("/PLR.dat")).size());
}

// Every field of every row read as text, as the answer reads it.
void rawSelect() {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db().handle(),
                       "SELECT * FROM T_SysActionLog WHERE dProjectKey IN (?) ORDER BY TKey", -1,
                       &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, gKey);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += std::size_t(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
}

void BM_RawSelect(benchmark::State& s) {
    for (auto _ : s)
        gMillis["raw"] = medianMillis(7, rawSelect);
    s.counters["ms"] = gMillis["raw"];
}

BENCHMARK(BM_Exchange)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

// The view of the default project, the exchange folder, and this program in front as the
// registered plug-in; a request counts as a second old at once.
void prepare() {
    gKey = useStandardLog(db(), benchBookings());
    db().execute(QStringLiteral("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (1, "
                                "'Rechnung', ?)"),
                 {QCoreApplication::applicationFilePath()});
    db().commit();
    LogQuery view;
    view.projectKeys = {gKey};
    ActionLog::SetLastQuery(view);
    QDir().mkpath(folder());
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mdlMain::igActualFrontProcessId = QCoreApplication::applicationPid();
    fw::Clock::setSource([] { return QDateTime::currentDateTime().addSecs(60); });
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-42s %8.2f ms  raw %8.2f ms  ratio %.2f\n", "plug-in answer (whole view)",
                gMillis["exchange"], gMillis["raw"],
                gMillis["raw"] > 0 ? gMillis["exchange"] / gMillis["raw"] : 0.0);
    benchPrintPeakMemory();
    fw::Clock::setSource({});
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
