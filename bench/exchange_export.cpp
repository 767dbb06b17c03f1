// The export of a view of 100,000 bookings (KVHT_BENCH_SIZE) as a Macintosh booking file, run as
// the menu runs it (its hint answered, the file named in the save dialog): the time until the
// dialog, the whole export and its peak memory; against the sqlcipher shell writing the view's
// own SELECT, and a plain SELECT of the file's columns, as CSV from the same file (its start and
// key derivation, a run of SELECT 1, taken off). Then the export of all projects' way (no
// dialog) and the iCalendar export of as many activities.
#include "BenchHome.h"
#include "LogData.h"
#include "PeakMemory.h"
#include "SqlcipherShell.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/CGenerateICS.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Database.h"
#include "fw/Modal.h"
#include "log/mdlMain_log.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QFileDialog>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "Ablage › Export › Macintosh CSV" as a user meets it: the hint is closed, the save dialog
// names the file once it shows.
void BM_MenuExport(benchmark::State& s) {
    mdlMain::sgActiveProject = CProjects().GetDefaultProject();
    Clock::time_point begin;
    std::vector<double> untilDialog;
    std::vector<double> whole;
    fw::Modal::setAnswerer([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return dialog.reject();
        untilDialog.push_back(millisSince(begin));
        files->selectFile(gFolder + QStringLiteral("/menu.csv"));
        dialog.done(QDialog::Accepted);
    });
    resetPeakMemory();
    for (auto _ : s) {
        for (int run = 0; run < benchIterations(3); ++run) {
            begin = Clock::now();
            mdlMain::ExportActualView(QStringLiteral("Excel"), false, false);
            whole.push_back(millisSince(begin));
        }
    }
    benchEndAtAnyDialog();
    gMillis["menu peak MB"] = peakMegabytes();
    gMillis["menu dialog"] = untilDialog.empty() ? -1 : median(untilDialog);
    gMillis["menu"] = median(whole);
    s.counters["ms"] = gMillis["menu"];
    s.counters["dialog_ms"] = gMillis["menu dialog"];
    s.counters["peak_MB"] = gMillis["menu peak MB"];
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

// The statement of the view the export just read, with its values in place.
void BM_ShellViewSelect(benchmark::State& s) {
    const QString statement = mdlMain::sgActionLogSQL;
    measure(s, "shell view", [&] { shell(statement); });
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

BENCHMARK(BM_MenuExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellViewSelect)->Iterations(1)->Unit(benchmark::kMillisecond);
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
    const double viewNet = gMillis["shell view"] - gMillis["shell start"];
    const double menuWriting = gMillis["menu"] - gMillis["menu dialog"];
    std::printf("%-44s %9.2f ms\n", "menu export: until the save dialog", gMillis["menu dialog"]);
    std::printf("%-44s %9.2f ms\n", "menu export: whole", gMillis["menu"]);
    std::printf("%-44s %9.2f ms\n", "menu export: after the dialog", menuWriting);
    std::printf("%-44s %9.1f MB\n", "menu export: peak memory (VmHWM)", gMillis["menu peak MB"]);
    std::printf("%-44s %9.2f ms (start %.2f ms)\n", "sqlcipher -csv of the view's SELECT, net",
                viewNet, gMillis["shell start"]);
    std::printf("%-44s %9.2f\n", "ratio after the dialog : view's SELECT",
                viewNet > 0 ? menuWriting / viewNet : 0.0);
    std::printf("%-44s %9.2f\n", "ratio whole : view's SELECT",
                viewNet > 0 ? gMillis["menu"] / viewNet : 0.0);
    std::printf("%-44s %9.2f ms\n", "export without dialog (all projects' way)", gMillis["export"]);
    std::printf("%-44s %9.2f ms\n", "sqlcipher -csv of the file's columns, net", shellNet);
    std::printf("%-44s %9.2f\n", "ratio without dialog : file's columns",
                shellNet > 0 ? gMillis["export"] / shellNet : 0.0);
    std::printf("%-44s %9.2f ms\n", "iCalendar export of every activity", gMillis["ics"]);
    std::printf("bookings: %s\n", benchBookingsText());
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
