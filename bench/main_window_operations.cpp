// A project of 100,000 bookings, half of them costs, and 10,000 of them selected in the main
// list: deleting them, switching costs and revenues, and moving them into another project, each
// as one statement set in one transaction (the goal: under a second each).
#include "BenchHome.h"
#include "LogData.h"
#include "calc/mdlMain_undo.h"
#include "confirm/SelectedBookings.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/copymove/CopyMoveRun.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kBookings = benchSize(100000, 2000);
const int kSelected = benchSize(10000, 200);

// Every tenth booking selected, as the main list shows them.
void selectRows(fw::ListBox& list) {
    list.DeleteAllRows();
    const int stride = kBookings / kSelected;
    for (int i = 0; i < kSelected; ++i) {
        const int key = i * stride + 2;
        const int row = list.AddRow(
            {QStringLiteral("Editor %1").arg(key % 50), "", "", "", "", "", QString::number(key)});
        list.setRowTag(row, QString::fromLatin1(key % 2 == 0 ? "Cost" : "Program"));
        list.setSelected(row, true);
    }
}

// Each round's change is undone outside the timing, so every round meets the same log.
void undoUntimed(benchmark::State& state) {
    state.PauseTiming();
    mdlMain::Rollback();
    mdlMain::ActiveConnection().commit();
    state.ResumeTiming();
}

void BM_DeleteSelected(benchmark::State& state) {
    fw::ListBox list;
    list.setColumns(8, 6);
    selectRows(list);
    for (auto _ : state) {
        SelectedBookings::Delete(list);
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_DeleteSelected)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

void BM_SwitchSelected(benchmark::State& state) {
    fw::ListBox list;
    list.setColumns(8, 6);
    selectRows(list);
    for (auto _ : state) {
        SelectedBookings::ChangeAmounts(list, SelectedBookings::AmountChange::SwitchCostAndRevenue);
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SwitchSelected)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

void BM_MoveSelected(benchmark::State& state) {
    QList<qint64> keys;
    const int stride = kBookings / kSelected;
    for (int i = 0; i < kSelected; ++i)
        keys << i * stride + 2;
    for (auto _ : state) {
        const QString failure = CopyMoveRun::Run(false, keys, QStringLiteral("Ziel"));
        if (!failure.isEmpty())
            state.SkipWithError(failure.toUtf8().constData());
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_MoveSelected)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark") ||
        !CProjects().AddNewProject("Ziel"))
        return 1;
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("DELETE FROM T_SysActionLog");
    db.execute("DELETE FROM T_SysRollbackTable");
    generateCostAndProgramBookings(db, CProjects().GetProjectKey("Benchmark"), kBookings);
    db.commit();
    mdlMain::sgActiveProject = QStringLiteral("Benchmark");
    mdlMain::dgTaxes = 19;
    std::printf("%d bookings, %d selected\n", kBookings, kSelected);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
