// The delivered invoice ("Rechnung.krpt") printed to a PDF file over 100 and 1,000 rows of the
// main list, on the default project with 100,000 bookings (KVHT_BENCH_SIZE) in a database as a
// started program leaves it. Goal: 1,000 rows in under a second.
#include "BenchHome.h"
#include "LogData.h"
#include "common/mdlMain_display.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "fw/RecordSet.h"
#include "report/engine/CReportGenerator.h"

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

const int gBookings = benchBookings(2000);
// Median milliseconds by row count. Each benchmark run fills in its own entry and main prints them
// after the shutdown; the map's order puts the smaller row count first.
std::map<int, double> gMillis;

fw::Database& db() {
    // Valid only between a successful SetActualProjectsDB() and the reset at the end of main.
    return *mdlMain::gActiveProjectsDB;
}

// The newest bookings of the project as the main list shows them, keys in cell 6.
void fillRows(fw::ListBox& rows, qint64 project, int count) {
    rows.DeleteAllRows();
    fw::RecordSet rs = db().select(
        QStringLiteral("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, TKey "
                       "FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY daStartDate DESC, "
                       "sEndTime DESC LIMIT ?"),
        {project, count});
    // idxField counts from 1 in the order of the SELECT, cells from 0: TKey is field 7 and lands
    // in cell 6, so a column added to the query shifts both. An amount of 1234.5 becomes "1234,50
    // €", without a thousands separator.
    for (; !rs.eof(); rs.moveNext())
        rows.AddRow({rs.idxField(1).toString(), rs.idxField(2).toString(),
                     rs.idxField(3).toString(), rs.idxField(4).toString(),
                     rs.idxField(5).toString(),
                     QString::number(rs.idxField(6).toDouble(), 'f', 2).replace('.', ',') +
                         QStringLiteral(" €"),
                     rs.idxField(7).toString()});
}

void BM_InvoiceToPdf(benchmark::State& state, qint64 project) {
    const int count = int(state.range(0));
    fw::ListBox rows;
    rows.setColumns(7, 6);
    fillRows(rows, project, count);
    const QString pdf = QDir::homePath() + QStringLiteral("/Rechnung.pdf");
    // Answers the dialogs that Generate() opens, so that no run waits for a user. A print dialog
    // is first turned to the PDF file; any other is simply accepted.
    fw::Modal::setAnswerer([pdf](QDialog& dialog) {
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
        }
        dialog.done(QDialog::Accepted);
    });
    auto generator = std::make_shared<CReportGenerator>();
    generator->setSReportPath(mdlMain::sgDatabasePath + QStringLiteral("Reports/"));
    generator->setSReportName(QStringLiteral("Rechnung.krpt"));
    generator->setLstActionLog(&rows);
    generator->setSCurrency(QStringLiteral("€"));
    generator->setSProjectName(QStringLiteral("Benchmark"));
    // The benchmark is registered with one iteration, so this loop body runs once and takes the
    // median of three runs itself. The library's own time covers all three; the "ms" counter is
    // the figure to read.
    for (auto _ : state)
        gMillis[count] = medianMillis(3, [&] { generator->Generate(); });
    state.counters["ms"] = gMillis[count];
    fw::Modal::setAnswerer({});
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    // The project's key is known only once the log is there, which is why the benchmark is
    // registered here in main and gets the key as an argument.
    const qint64 project = useStandardLog(db(), gBookings);
    CReportGenerator().CreateReportFolder();
    benchmark::RegisterBenchmark("BM_InvoiceToPdf", BM_InvoiceToPdf, project)
        ->Arg(100)
        ->Arg(benchSize(1000, 200))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a command-line filter has no entry and prints no line.
    for (const auto& [rows, ms] : gMillis)
        std::printf("invoice to PDF, %5d rows of %s bookings: %8.1f ms\n", rows,
                    benchBookingsText(), ms);
    // Lets go of the database while app and home still exist, not during static destruction after
    // main.
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
