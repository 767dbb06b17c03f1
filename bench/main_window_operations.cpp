// A project of 100,000 bookings and 10,000 of them selected in the main list: deleting them,
// switching costs and revenues, and moving them into another project, each as one statement
// set in one transaction (the goal: under a second each).
//
// Also the menu's undo of a step of 1,000 changed or deleted bookings (goal: under 100 ms at
// 100,000 bookings, under 300 ms at 1,000,000).
//
// Two shapes of the project. "days": 1,000 days of 100 bookings, ten of them activities and ten
// costs, as a project grows over some years; a deletion recalculates the activities of the days
// it touched. "one day": every booking on one day, half of them costs, none an activity; the
// recalculation then walks all 100,000 bookings however few days a deletion touches. Each figure
// is the median of five rounds (the first round meets a cold cache); each round's change is
// undone outside the timing, so every round meets the same log.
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

const int kBookings = benchBookings(2000);
const int kSelected = qMin(10000, kBookings / 10);
const int kDays = kBookings / 100;

enum class Shape { None, Days, OneDay };
Shape gShape = Shape::None;

// The project in the shape a benchmark asks for, built anew only when the shape changes.
void useShape(Shape shape) {
    if (gShape == shape)
        return;
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("DELETE FROM T_SysActionLog");
    db.execute("DELETE FROM T_SysRollbackTable");
    const double project = CProjects().GetProjectKey("Benchmark");
    if (shape == Shape::Days)
        generateDaysOfBookings(db, project, kDays);
    else
        generateCostAndProgramBookings(db, project, kBookings);
    prepareAsStarted(db);
    gShape = shape;
}

struct Selection {
    qint64 key;
    const char* kind;
};

// Every tenth booking, of every day: the fourth of each ten, program time.
QList<Selection> spreadPrograms() {
    QList<Selection> rows;
    for (int i = 0; i < kSelected; ++i)
        rows << Selection{i * 10 + 4, "Program"};
    return rows;
}

// Every cost, ten of each day.
QList<Selection> everyCost() {
    QList<Selection> rows;
    for (int i = 0; i < kSelected; ++i)
        rows << Selection{i * 10 + 1, "Cost"};
    return rows;
}

// The program bookings of 125 days in a row, from the 400th day on, as a user selects a stretch
// of the list: their activities stay and are worked out again.
QList<Selection> stretchOfPrograms() {
    QList<Selection> rows;
    for (qint64 key = qint64(kDays) * 40 + 1; rows.size() < kSelected; ++key) {
        const qint64 place = (key - 1) % 10;
        if (place != 0 && place != 9)
            rows << Selection{key, "Program"};
    }
    return rows;
}

// Every tenth booking of the one day, costs and program time alternating.
QList<Selection> oneDayRows() {
    QList<Selection> rows;
    const int stride = kBookings / kSelected;
    for (int i = 0; i < kSelected; ++i) {
        const qint64 key = i * stride + 2;
        rows << Selection{key, key % 2 == 0 ? "Cost" : "Program"};
    }
    return rows;
}

// The rows selected in the main list, as one range of its selection.
void showSelected(fw::ListBox& list, const QList<Selection>& rows) {
    list.setColumns(8, 6);
    for (const Selection& selected : rows) {
        const int row = list.AddRow({QStringLiteral("Programm %1").arg(selected.key % 50), "", "",
                                     "", "", "", QString::number(selected.key)});
        list.setRowTag(row, QString::fromLatin1(selected.kind));
    }
    list.selectAll();
}

void undoUntimed(benchmark::State& state) {
    state.PauseTiming();
    mdlMain::Rollback();
    mdlMain::ActiveConnection().commit();
    state.ResumeTiming();
}

void fiveRounds(benchmark::internal::Benchmark* bench) {
    bench->Iterations(1)->Repetitions(benchIterations(5))->ReportAggregatesOnly(!benchSmoke());
    bench->Unit(benchmark::kMillisecond);
}

void deleteSelected(benchmark::State& state, Shape shape, const QList<Selection>& rows) {
    useShape(shape);
    fw::ListBox list;
    showSelected(list, rows);
    for (auto _ : state) {
        SelectedBookings::Delete(list);
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

void switchSelected(benchmark::State& state, Shape shape, const QList<Selection>& rows) {
    useShape(shape);
    fw::ListBox list;
    showSelected(list, rows);
    for (auto _ : state) {
        SelectedBookings::ChangeAmounts(list, SelectedBookings::AmountChange::SwitchCostAndRevenue);
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

void moveSelected(benchmark::State& state, Shape shape, const QList<Selection>& rows) {
    useShape(shape);
    QList<qint64> keys;
    for (const Selection& selected : rows)
        keys << selected.key;
    for (auto _ : state) {
        const QString failure = CopyMoveRun::Run(false, keys, QStringLiteral("Ziel"));
        if (!failure.isEmpty())
            state.SkipWithError(failure.toUtf8().constData());
        undoUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

// The menu's undo of a step that changed 1,000 bookings (costs of 100 days turned into revenues,
// or 1,000 program bookings of 100 days deleted), its commit included; the step is made anew
// before each round, outside the timing.
void undoStep(benchmark::State& state, bool deletion) {
    useShape(Shape::Days);
    fw::ListBox list;
    showSelected(list, (deletion ? spreadPrograms() : everyCost()).mid(0, 1000));
    for (auto _ : state) {
        state.PauseTiming();
        if (deletion)
            SelectedBookings::Delete(list);
        else
            SelectedBookings::ChangeAmounts(list,
                                            SelectedBookings::AmountChange::SwitchCostAndRevenue);
        mdlMain::ActiveConnection().commit();
        state.ResumeTiming();
        mdlMain::Rollback();
        mdlMain::ActiveConnection().commit();
    }
    state.SetItemsProcessed(state.iterations() * list.ListCount());
}

BENCHMARK_CAPTURE(undoStep, of_1000_switched_costs, false)->Apply(fiveRounds);
BENCHMARK_CAPTURE(undoStep, of_1000_deleted_bookings, true)->Apply(fiveRounds);
BENCHMARK_CAPTURE(deleteSelected, days_spread_every_day, Shape::Days, spreadPrograms())
    ->Apply(fiveRounds);
BENCHMARK_CAPTURE(deleteSelected, days_stretch_of_125_days, Shape::Days, stretchOfPrograms())
    ->Apply(fiveRounds);
BENCHMARK_CAPTURE(switchSelected, days_every_cost, Shape::Days, everyCost())->Apply(fiveRounds);
BENCHMARK_CAPTURE(moveSelected, days_spread_every_day, Shape::Days, spreadPrograms())
    ->Apply(fiveRounds);
BENCHMARK_CAPTURE(deleteSelected, one_day, Shape::OneDay, oneDayRows())->Apply(fiveRounds);
BENCHMARK_CAPTURE(switchSelected, one_day, Shape::OneDay, oneDayRows())->Apply(fiveRounds);
BENCHMARK_CAPTURE(moveSelected, one_day, Shape::OneDay, oneDayRows())->Apply(fiveRounds);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark") ||
        !CProjects().AddNewProject("Ziel"))
        return 1;
    mdlMain::sgActiveProject = QStringLiteral("Benchmark");
    mdlMain::dgTaxes = 19;
    std::printf("%d bookings, %d selected\n", kBookings, kSelected);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
