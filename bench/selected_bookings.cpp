// A project of 100,000 bookings, half of them costs, half program time: putting VAT into the
// amounts of 10 and of 1,000 selected rows (the time per booking should not grow with the
// selection), deleting 1,000 selected rows, and deleting every program booking of the project.
#include "BenchHome.h"
#include "LogData.h"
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
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kBookings = benchSize(100000, 2000);

// A list of that many selected cost rows spread over the log, as the main list shows them.
void selectCosts(fw::ListBox& list, int count) {
    list.DeleteAllRows();
    const int stride = kBookings / count;
    for (int i = 0; i < count; ++i) {
        const int key = (i * stride / 2 + 1) * 2;
        const int row = list.AddRow(
            {QStringLiteral("Editor %1").arg(key % 50), "", "", "", "", "", QString::number(key)});
        list.setRowTag(row, QStringLiteral("Cost"));
        list.setSelected(row, true);
    }
}

void BM_AddTaxOnSelectedRows(benchmark::State& state) {
    fw::ListBox list;
    list.setColumns(8, 6);
    selectCosts(list, int(state.range(0)));
    for (auto _ : state)
        SelectedBookings::ChangeAmounts(list, SelectedBookings::AmountChange::AddTax);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddTaxOnSelectedRows)
    ->Arg(10)
    ->Arg(benchSize(1000, 100))
    ->Apply(oneIterationInSmoke)
    ->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedRows(benchmark::State& state) {
    fw::ListBox list;
    list.setColumns(8, 6);
    selectCosts(list, int(state.range(0)));
    for (auto _ : state) {
        SelectedBookings::Delete(list);
        state.PauseTiming();
        mdlMain::Rollback(); // the bookings come back for the next round
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteSelectedRows)
    ->Arg(10)
    ->Arg(benchSize(1000, 100))
    ->Apply(oneIterationInSmoke)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark"))
        return 1;
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("DELETE FROM T_SysActionLog");
    db.execute("DELETE FROM T_SysRollbackTable");
    generateCostAndProgramBookings(db, CProjects().GetProjectKey("Benchmark"), kBookings);
    db.commit();
    mdlMain::sgActiveProject = QStringLiteral("Benchmark");
    mdlMain::dgTaxes = 19;
    std::printf("%d bookings\n", kBookings);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Once, at the end: it deletes half of the log.
    QElapsedTimer timer;
    timer.start();
    CProjects().DeleteAllPrograms(QStringLiteral("Benchmark"), mdlMain::sgDatabasePath);
    std::printf("DeleteAllPrograms on %d bookings: %lld ms\n", kBookings, timer.elapsed());
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
