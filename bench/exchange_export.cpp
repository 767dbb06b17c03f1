// The export of a view of 100,000 bookings (KVHT_BENCH_SIZE) as a Macintosh booking file, against
// the sqlcipher shell writing the same SELECT as CSV from the same file (its start and key
// derivation, a run of SELECT 1, taken off); and the iCalendar export of as many activities.
#include "BenchHome.h"
#include "LogData.h"
#include "SqlcipherShell.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/CGenerateICS.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

const int gBookings = benchBookings(2000);
std::map<std::string, double> gMillis;
QString gFolder;
qint64 gKey = 0;
QString gActivities;

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

void measure(benchmark::State& state, const std::string& name, const std::function<void()>& run) {
    for (auto _ : state)
        gMillis[name] = medianMillis(5, run);
    state.counters["ms"] = gMillis[name];
}

void BM_MacintoshExport(benchmark::State& s) {
    mdlMain::sgActiveProject = CProjects().GetDefaultProject();
    measure(s, "export", [] {
        mdlMain::ExportToExcel(false, gFolder + QStringLiteral("/view.csv"), false, false);
    });
}

void shell(const QString& statement) {
    sqlcipherCsv(statement, gFolder + QStringLiteral("/shell.csv"));
}

void BM_ShellStart(benchmark::State& s) {
    measure(s, "shell start", [] { shell(QStringLiteral("SELECT 1")); });
}

void BM_ShellCsv(benchmark::State& s) {
    measure(s, "shell", [] {
        shell(QStringLiteral("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                             "bAction FROM T_SysActionLog WHERE dProjectKey = %1 ORDER BY "
                             "daStartDate, sEndTime, bAction")
                  .arg(gKey));
    });
}

void BM_ICalendarExport(benchmark::State& s) {
    measure(s, "ics", [] {
        CGenerateICS writer;
        writer.sProject = gActivities;
        writer.oFolder = gFolder + QStringLiteral("/activities.ics");
        mdlMain::ExportICSAddTo(writer, gActivities);
        writer.GenerateICSFile();
    });
}

BENCHMARK(BM_MacintoshExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellCsv)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ICalendarExport)->Iterations(1)->Unit(benchmark::kMillisecond);

// The default project with the standard log; a second project whose bookings are all activities.
void generate() {
    gKey = useStandardLog(db(), gBookings);
    gActivities = QStringLiteral("Tätigkeiten");
    CProjects().AddNewProject(gActivities);
    const qint64 key = qint64(CProjects().GetProjectKey(gActivities));
    generateStandardLog(db(), double(key), gBookings, 10000001);
    db().execute(QStringLiteral("UPDATE T_SysActionLog SET bAction = 1, sStartTime = '10:00:00 "
                                "Uhr', sEndTime = '10:05:00 Uhr' WHERE dProjectKey = ?"),
                 {key});
    for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                               "FilterActionsOnly", "FilterProgramsOnly"})
        mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
    db().commit();
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    gFolder = home.dir.path();
    generate();
    frmMainMenu::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double shellNet = gMillis["shell"] - gMillis["shell start"];
    std::printf("%-44s %9.2f ms\n", "Macintosh export of the whole view", gMillis["export"]);
    std::printf("%-44s %9.2f ms (start %.2f ms)\n", "sqlcipher -csv of the same SELECT, net",
                shellNet, gMillis["shell start"]);
    std::printf("%-44s %9.2f\n", "ratio", shellNet > 0 ? gMillis["export"] / shellNet : 0.0);
    std::printf("%-44s %9.2f ms\n", "iCalendar export of every activity", gMillis["ics"]);
    std::printf("bookings: %s\n", benchBookingsText());
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
