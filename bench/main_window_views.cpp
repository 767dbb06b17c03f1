// What a user does in the main window on the default project with 100,000 bookings
// (KVHT_BENCH_SIZE), on a database as a started program leaves it, end to end through the window:
// a refresh of the first page, a page turn at row 90,000, a click on a heading, and the switch to
// the views cumulated by month, by text (Ctrl+1), by kind (Ctrl+2) and by day (Ctrl+3); each
// beside hand-written SQL of the same result: the rows shown and, where the window works them out
// anew, the totals.
#include "BenchHome.h"
#include "LogData.h"
#include "TimeCollector.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

using namespace mdlMain;

namespace {

qint64 gKey = 0;
int gBookings = 0;
frmMainMenu* gWindow = nullptr;

void raw(const QString& sql) {
    fw::RecordSet rows = gActiveProjectsDB->select(sql, {gKey});
    while (!rows.eof())
        rows.moveNext();
}

const QString kRawPage = QStringLiteral(
    "SELECT TKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction FROM "
    "T_SysActionLog WHERE dProjectKey = ? ORDER BY %1 LIMIT 250 OFFSET %2");

const QString kRawTotals = QStringLiteral(
    "SELECT bAction, sEndTime = '-', SUM(CAST(substr(sTime, 1, 2) AS INTEGER) * 3600 + "
    "CAST(substr(sTime, 4, 2) AS INTEGER) * 60 + CAST(substr(sTime, 7, 2) AS INTEGER)), "
    "SUM(ROUND(dAmount, 2)) FROM T_SysActionLog WHERE dProjectKey = ? GROUP BY 1, 2");

// The groups of a cumulated view as plain SQL: each group's sums, its last booking and its latest
// day, and the totals.
void rawGroupsAndTotals(const QString& key) {
    raw(QStringLiteral("SELECT %1 AS k, MAX(TKey), SUM(CAST(substr(sTime, 1, 2) AS INTEGER) * "
                       "3600 + CAST(substr(sTime, 4, 2) AS INTEGER) * 60 + CAST(substr(sTime, 7, "
                       "2) AS INTEGER)), SUM(ROUND(dAmount, 2)), MAX(daStartDate) FROM "
                       "T_SysActionLog WHERE dProjectKey = ? GROUP BY k ORDER BY k")
            .arg(key));
    raw(kRawTotals);
}

void refresh() {
    gWindow->FillLog(true, QString(), QString(), QString());
}

void firstPage() {
    igScrollPage = 1;
}

// The benchmark's time is the median of seven runs, each after prepare.
void measure(benchmark::State& state, const std::function<void()>& run,
             const std::function<void()>& prepare = {}) {
    double median = 0;
    for (auto _ : state) {
        median = medianMillis(7, run, prepare);
        state.SetIterationTime(median / 1000);
    }
    state.counters["ms"] = median;
}

void BM_FirstPage(benchmark::State& state) {
    measure(state, refresh, firstPage);
}
void BM_FirstPageRaw(benchmark::State& state) {
    measure(state, [] {
        raw(kRawPage.arg(QStringLiteral("daStartDate DESC, sEndTime DESC")).arg(0));
        raw(kRawTotals);
    });
}

// The page whose window holds row 90,000 (pages start 200 rows apart).
int deepPage() {
    return qMin(90000, gBookings * 9 / 10) / 200 + 1;
}
// A turned page keeps the totals of the view, as the scrolling does.
void BM_PageTurn(benchmark::State& state) {
    measure(
        state,
        [] {
            bgScroll = true;
            refresh();
            bgScroll = false;
        },
        [] { igScrollPage = deepPage(); });
}
void BM_PageTurnRaw(benchmark::State& state) {
    measure(state, [] {
        raw(kRawPage.arg(QStringLiteral("daStartDate DESC, sEndTime DESC"))
                .arg((deepPage() - 1) * 200));
    });
}

void BM_HeadingClick(benchmark::State& state) {
    measure(
        state, [] { gWindow->lstPrograms_HeaderPressed(0); }, firstPage);
    sgOrderBy.clear();
}
void BM_HeadingClickRaw(benchmark::State& state) {
    measure(state, [] {
        raw(kRawPage.arg(QStringLiteral("sProgram")).arg(0));
        raw(kRawTotals);
    });
}

// The switch from the plain list to the view cumulated by the popup's entry.
void switchTo(benchmark::State& state, int entry) {
    measure(
        state, [entry] { gWindow->cmbAggregate->setCurrentIndex(entry); },
        [entry] {
            gWindow->cmbAggregate->blockSignals(true);
            gWindow->cmbAggregate->setCurrentIndex((entry + 1) % 6);
            gWindow->cmbAggregate->blockSignals(false);
            gWindow->chkAggregate->setChecked(false);
        });
    state.counters["rows"] = gWindow->lstPrograms->ListCount();
}

const QString kKindKey = QStringLiteral(
    "(CASE WHEN bAction = 1 THEN 'Action' WHEN sEndTime <> '-' THEN 'Program' WHEN dAmount >= 0 "
    "THEN 'Cost' ELSE 'Exchange' END)");

void BM_ByMonth(benchmark::State& state) {
    switchTo(state, 4);
}
void BM_ByMonthRaw(benchmark::State& state) {
    measure(state, [] { rawGroupsAndTotals(QStringLiteral("substr(sStartDate, 4, 7)")); });
}
void BM_ByText(benchmark::State& state) {
    switchTo(state, 0);
}
void BM_ByTextRaw(benchmark::State& state) {
    measure(state, [] { rawGroupsAndTotals(QStringLiteral("sProgram")); });
}
void BM_ByKind(benchmark::State& state) {
    switchTo(state, 1);
}
void BM_ByKindRaw(benchmark::State& state) {
    measure(state, [] { rawGroupsAndTotals(kKindKey); });
}
void BM_ByDay(benchmark::State& state) {
    switchTo(state, 2);
}
void BM_ByDayRaw(benchmark::State& state) {
    measure(state, [] { rawGroupsAndTotals(QStringLiteral("sStartDate")); });
}

void run(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void print(const TimeCollector& times, const char* what, const std::string& name) {
    std::printf("%-34s %9.2f ms   raw SQL %9.2f ms   ratio %5.2f\n", what, times.millis(name),
                times.millis(name + "Raw"), times.ratio(name, name + "Raw"));
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!SetActualProjectsDB())
        return 1;
    gBookings = benchBookings(2000);
    gKey = useStandardLog(*gActiveProjectsDB, gBookings);
    sgActiveProject = CProjects().GetDefaultProject();
    std::printf("%d bookings\n", gBookings);
    bgDateASC = false;

    gWindow = &frmMainMenu::instance();
    gWindow->resize(875, 481);
    gWindow->show();

    // The views in the order a user meets them: the list first, the cumulated views after.
    run("BM_FirstPage", BM_FirstPage);
    run("BM_FirstPageRaw", BM_FirstPageRaw);
    run("BM_PageTurn", BM_PageTurn);
    run("BM_PageTurnRaw", BM_PageTurnRaw);
    run("BM_HeadingClick", BM_HeadingClick);
    run("BM_HeadingClickRaw", BM_HeadingClickRaw);
    run("BM_ByMonth", BM_ByMonth);
    run("BM_ByMonthRaw", BM_ByMonthRaw);
    run("BM_ByText", BM_ByText);
    run("BM_ByTextRaw", BM_ByTextRaw);
    run("BM_ByKind", BM_ByKind);
    run("BM_ByKindRaw", BM_ByKindRaw);
    run("BM_ByDay", BM_ByDay);
    run("BM_ByDayRaw", BM_ByDayRaw);
    benchmark::Initialize(&argc, argv);
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();

    print(times, "refresh of the first page, totals", "BM_FirstPage");
    print(times, "page turn at row 90,000", "BM_PageTurn");
    print(times, "click on the heading \"Programm\"", "BM_HeadingClick");
    print(times, "switch to the month view", "BM_ByMonth");
    print(times, "cumulated by text (Ctrl+1)", "BM_ByText");
    print(times, "cumulated by kind (Ctrl+2)", "BM_ByKind");
    print(times, "cumulated by day (Ctrl+3)", "BM_ByDay");
    benchPrintPeakMemory();
    delete gWindow;
    gActiveProjectsDB.reset(); // before the libraries' own ends
    return 0;
}
