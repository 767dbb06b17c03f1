// "Drucken" on the default project with 100,000 bookings (KVHT_BENCH_SIZE), on a database as a
// started program leaves it, end to end through the windows: the menu command until the report
// chooser shows, a click on the delivered invoice until its preview is drawn (its period reaches
// the view's last booking), a click on the time sheet until its preview is drawn, and every row
// of the view read as a printed report reads it. Each beside plain SQL of the same result, with
// the peak memory of each step.
#include "BenchHome.h"
#include "LogData.h"
#include "PeakMemory.h"
#include "TimeCollector.h"
#include "app/App.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "fw/RecordSet.h"
#include "log/ViewRows.h"
#include "mainwindow/frmMainMenu.h"
#include "report/authoring/frmReports.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace mdlMain;

namespace {

qint64 gKey = 0;
frmMainMenu* gWindow = nullptr;
// The peak memory of each benchmark's last run over what was in use before it, in MB.
std::map<std::string, double> gPeaks;

void raw(const QString& sql) {
    fw::RecordSet rows = gActiveProjectsDB->select(sql, {gKey});
    while (!rows.eof())
        rows.moveNext();
}

const QString kRawPage = QStringLiteral(
    "SELECT TKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction FROM "
    "T_SysActionLog WHERE dProjectKey = ? ORDER BY daStartDate DESC, sEndTime DESC LIMIT %1");

const QString kRawTotals = QStringLiteral(
    "SELECT bAction, sEndTime = '-', SUM(CAST(substr(sTime, 1, 2) AS INTEGER) * 3600 + "
    "CAST(substr(sTime, 4, 2) AS INTEGER) * 60 + CAST(substr(sTime, 7, 2) AS INTEGER)), "
    "SUM(ROUND(dAmount, 2)) FROM T_SysActionLog WHERE dProjectKey = ? GROUP BY 1, 2");

const QString kRawFirstDay = QStringLiteral(
    "SELECT sStartDate FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY daStartDate LIMIT 1");

// The benchmark's time is the median of runs runs, each after prepare; its peak memory that of
// the last run.
void measure(benchmark::State& state, const std::string& name, int runs,
             const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    double median = 0;
    for (auto _ : state) {
        median = medianMillis(
            runs,
            [&run, &name] {
                resetPeakMemory();
                const double before = peakMegabytes();
                run();
                gPeaks[name] = peakMegabytes() - before;
            },
            prepare);
        state.SetIterationTime(median / 1000);
    }
    state.counters["ms"] = median;
}

void closeChooser() {
    if (frmReports::exists())
        frmReports::instance().close();
    QCoreApplication::processEvents();
}

// The chooser shown, as the menu command leaves it.
void openChooser() {
    closeChooser();
    App::instance()._mnuPrint_Action();
    QCoreApplication::processEvents();
}

// A click on the chooser's row of the report, until its preview is drawn.
void preview(const QString& report) {
    frmReports& chooser = frmReports::instance();
    for (int row = 0; row < chooser.lstReportFiles->ListCount(); ++row)
        if (chooser.lstReportFiles->Cell(row, 0) == report)
            chooser.lstReportFiles->setListIndex(row);
    chooser.tiRender_Action();
}

void BM_Print(benchmark::State& state) {
    measure(state, "BM_Print", 5, openChooser, closeChooser);
}
// What the chooser waits for: the first page and the totals.
void BM_PrintRaw(benchmark::State& state) {
    measure(state, "BM_PrintRaw", 5, [] {
        raw(kRawPage.arg(250));
        raw(kRawTotals);
    });
}

void BM_InvoicePreview(benchmark::State& state) {
    measure(
        state, "BM_InvoicePreview", 5, [] { preview(QStringLiteral("Rechnung.krpt")); },
        openChooser);
}
// Its two rows and the view's first day.
void BM_InvoicePreviewRaw(benchmark::State& state) {
    measure(state, "BM_InvoicePreviewRaw", 5, [] {
        raw(kRawPage.arg(2));
        raw(kRawFirstDay);
    });
}

void BM_TimeSheetPreview(benchmark::State& state) {
    measure(
        state, "BM_TimeSheetPreview", 5, [] { preview(QStringLiteral("Stundenzettel")); },
        openChooser);
}
void BM_TimeSheetPreviewRaw(benchmark::State& state) {
    measure(state, "BM_TimeSheetPreviewRaw", 5, [] { raw(kRawPage.arg(2)); });
}

// Every row of the view with its cells, as a printed report reads them.
void BM_EveryRow(benchmark::State& state) {
    measure(state, "BM_EveryRow", 3, [] {
        const std::shared_ptr<ViewRows> rows = gWindow->AllRows();
        qsizetype cells = 0;
        for (int row = 0; row < rows->count(); ++row)
            cells += rows->row(row).cells[0].size();
        benchmark::DoNotOptimize(cells);
    });
}
void BM_EveryRowRaw(benchmark::State& state) {
    measure(state, "BM_EveryRowRaw", 3, [] {
        raw(QStringLiteral("SELECT TKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, "
                           "dAmount, bAction FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY "
                           "daStartDate DESC, sEndTime DESC"));
    });
}

void run(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void print(const TimeCollector& times, const char* what, const std::string& name) {
    std::printf("%-44s %9.2f ms   raw SQL %9.2f ms   ratio %6.2f   peak +%.1f MB\n", what,
                times.millis(name), times.millis(name + "Raw"), times.ratio(name, name + "Raw"),
                gPeaks[name]);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!SetActualProjectsDB())
        return 1;
    const int bookings = benchBookings(2000);
    gKey = useStandardLog(*gActiveProjectsDB, bookings);
    sgActiveProject = CProjects().GetDefaultProject();
    std::printf("%d bookings\n", bookings);
    bgDateASC = false;
    CReportGenerator().CreateReportFolder();
    // The command's hint that the view mixes kinds is read and confirmed; any other dialog
    // ends the run.
    fw::Modal::setAnswerer([](QDialog& dialog) {
        if (dialog.windowTitle() != QLatin1String("KV-Horatallee")) {
            std::fprintf(stderr, "unexpected dialog \"%s\"\n", qPrintable(dialog.windowTitle()));
            std::_Exit(2);
        }
        dialog.done(QDialog::Accepted);
    });

    gWindow = &frmMainMenu::instance();
    gWindow->resize(875, 481);
    gWindow->show();
    gWindow->FillLog(true, QString(), QString(), QString());

    run("BM_Print", BM_Print);
    run("BM_PrintRaw", BM_PrintRaw);
    run("BM_InvoicePreview", BM_InvoicePreview);
    run("BM_InvoicePreviewRaw", BM_InvoicePreviewRaw);
    run("BM_TimeSheetPreview", BM_TimeSheetPreview);
    run("BM_TimeSheetPreviewRaw", BM_TimeSheetPreviewRaw);
    run("BM_EveryRow", BM_EveryRow);
    run("BM_EveryRowRaw", BM_EveryRowRaw);
    benchmark::Initialize(&argc, argv);
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();

    print(times, "\"Drucken\" until the chooser shows", "BM_Print");
    print(times, "click on the invoice until its preview", "BM_InvoicePreview");
    print(times, "click on the time sheet until its preview", "BM_TimeSheetPreview");
    print(times, "every row of the view as a report reads it", "BM_EveryRow");
    std::printf("rows listed after the command: %d\n", gWindow->lstPrograms->ListCount());
    benchPrintPeakMemory();
    closeChooser();
    App::release();
    delete gWindow;
    gActiveProjectsDB.reset(); // before the libraries' own ends
    return 0;
}
