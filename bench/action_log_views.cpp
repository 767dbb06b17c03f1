// The action-log views on the default project with 100,000 bookings (KVHT_BENCH_SIZE) and a set of
// ten small projects, on a database as a started program leaves it: each measured against
// hand-written SQL of the same result in the same run.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogGroups.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogTargets.h"
#include "log/LogTotals.h"
#include "log/mdlMain_fills.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// Both are set by generate(), so no query may be built from them before it has run.
QString gProject;
qint64 gKey = 0;
// Read from the environment during static initialisation, before main; the smoke run takes 2,000.
const int gBookings = benchBookings(2000);
// The first row of the deep page, nine tenths down the log: 100,000 / 10 * 9 = 90,000, and 1,800
// in the smoke run. It must stay below gBookings, which has to be initialised first.
const int gDeepRow = gBookings / 10 * 9;
// Median milliseconds by measure name, written by the benchmarks and read by ratio() at the end of
// main. Looking up a name that was not measured adds it with 0.
std::map<std::string, double> gMillis;

// Seven runs, sorted, of which the fourth is the result, so up to three slow outliers do not move
// it; the smoke run makes one.
double millis(const std::function<void()>& run) {
    return medianMillis(7, run);
}

// Each benchmark is registered with one iteration and the repetition happens inside millis(). The
// library's own time therefore spans all seven runs, while the "ms" counter holds the median of a
// single one.
void measure(benchmark::State& state, const std::string& name, const std::function<void()>& run) {
    for (auto _ : state)
        gMillis[name] = millis(run);
    state.counters["ms"] = gMillis[name];
}

// Valid from SetActualProjectsDB() until main resets the pointer.
fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

void rawRows(const QString& sql, const QVariantList& params) {
    fw::RecordSet rs = db().select(sql, params);
    benchmark::DoNotOptimize(rs.recordCount());
}

LogQuery projectQuery() {
    LogQuery query;
    query.projectKeys = {gKey};
    return query;
}

// Ends in a space without a LIMIT, so that the caller can append one.
const QString kRawColumns = QStringLiteral(
    "SELECT TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
    "sEndTime, sTime, dAmount, bAction, bIgnoreProgram, daStartDate FROM T_SysActionLog "
    "WHERE dProjectKey = ? ORDER BY daStartDate DESC, sEndTime DESC, bAction ");
// Turns the text of sTime into seconds by position: '00:05:00' gives 0 * 3600 + 5 * 60 + 0 = 300.
const QString kRawSeconds = QStringLiteral(
    "CAST(substr(sTime, 1, 2) AS INTEGER) * 3600 + CAST(substr(sTime, 4, 2) AS INTEGER) * 60 + "
    "CAST(substr(sTime, 7, 2) AS INTEGER)");

// One written row: what was kept of the data read before no longer holds.
void writeSomething() {
    // Assigning the column to itself is a write that leaves the values as they were, so the
    // benchmarks that follow still measure the same data.
    db().execute(QStringLiteral("UPDATE T_SysOptions SET dTaxes = dTaxes"));
}

void firstPageAndTotals() {
    CProjects page;
    ActionLog::GetProgramLogValues(page, projectQuery(), 0, 250);
    LogRowWriter options({});
    benchmark::DoNotOptimize(LogSums::of(projectQuery(), options).amount);
}

// The counterpart in two statements. The second groups by the activity flag and by whether the
// booking has no times, which splits the standard log into three sums: program time, activities
// and costs.
void rawFirstPageAndTotals() {
    rawRows(kRawColumns + QStringLiteral("LIMIT 250"), {gKey});
    rawRows(QStringLiteral("SELECT bAction, sEndTime = '-', SUM(") + kRawSeconds +
                QStringLiteral("), SUM(ROUND(dAmount, 2)) FROM T_SysActionLog WHERE dProjectKey = "
                               "? GROUP BY 1, 2"),
            {gKey});
}

// A written row before each run, so the totals are worked out anew as after any booking.
void BM_FirstPageAndTotals(benchmark::State& s) {
    // Calls medianMillis directly, since measure() has no way to pass an untimed step before each
    // run.
    for (auto _ : s)
        gMillis["page"] = medianMillis(7, firstPageAndTotals, writeSomething);
    s.counters["ms"] = gMillis["page"];
}
// The same view filled again with nothing written in between.
void BM_RefillOfTheSameView(benchmark::State& s) {
    // One untimed fill first, so that even the first measured run, the only one in the smoke run,
    // is a refill.
    firstPageAndTotals();
    measure(s, "refill", firstPageAndTotals);
}
void BM_RawFirstPageAndTotals(benchmark::State& s) {
    measure(s, "page raw", rawFirstPageAndTotals);
}

void readPage(int from) {
    CProjects page;
    ActionLog::GetProgramLogValues(page, projectQuery(), from, from + 249);
}

// Paged on to row 90,000 from the page before, as the list turns its pages.
void BM_DeepPage(benchmark::State& s) {
    // The untimed step reads from 200 rows earlier, e.g. bounds 89,800 to 90,049, which overlap
    // the measured page from 90,000. The smallest log, 1,000 bookings, still starts at 700, so the
    // bound never turns negative.
    for (auto _ : s)
        gMillis["deep page"] = medianMillis(
            7, [] { readPage(gDeepRow); }, [] { readPage(gDeepRow - 200); });
    s.counters["ms"] = gMillis["deep page"];
}
// Jumped to row 90,000 with nothing read before it since the last change.
void BM_DeepPageJumpedTo(benchmark::State& s) {
    // The write before each run replaces the neighbouring page of BM_DeepPage; the page read is
    // the same, so the two figures differ only in what went before.
    for (auto _ : s)
        gMillis["deep jump"] = medianMillis(
            7, [] { readPage(gDeepRow); }, writeSomething);
    s.counters["ms"] = gMillis["deep jump"];
}
// The page without totals and without a write in between: the base that both deep-page figures are
// divided by.
void BM_FirstPage(benchmark::State& s) {
    measure(s, "first page", [] {
        CProjects page;
        ActionLog::GetProgramLogValues(page, projectQuery(), 0, 250);
    });
}

// The whole fill of the main window's list: page, rows, totals.
void BM_FillOfTheList(benchmark::State& s) {
    // The targets hold plain pointers to these widgets, which therefore have to outlive every run
    // of the fill.
    fw::ListBox list;
    list.setColumns(8, 6);
    QLabel a, b, c, d, e, f;
    LogTargets targets{&list, {&a, &b, &c, &d, &e, &f}, {}, {}};
    LogView view;
    view.activeProject = gProject;
    view.dateASC = false;
    measure(s, "fill", [&] {
        mdlMain::FillRecordedPrograms(targets, view, QString(), true, QString(), QString(),
                                      QString());
    });
}

// The kinds used here are 0 by program, 1 by kind, 2 by day and 4 by month; each needs a raw
// counterpart grouping by the same key.
void groups(int kind) {
    LogQuery query = projectQuery();
    LogRowWriter options({});
    benchmark::DoNotOptimize(
        mdlMain::FillRecordedProgramsAggregateNSub(query, kind, options).size());
}

// The key is an SQL expression and becomes part of the statement's text, as a bound parameter
// could only stand for a value. Pass constants only.
void rawGroups(const QString& key) {
    rawRows(QStringLiteral("SELECT ") + key + QStringLiteral(" AS k, MAX(TKey), SUM(") +
                kRawSeconds +
                QStringLiteral("), SUM(ROUND(dAmount, 2)), MAX(daStartDate) FROM T_SysActionLog "
                               "WHERE dProjectKey = ? GROUP BY k ORDER BY k"),
            {gKey});
}

void BM_ByMonth(benchmark::State& s) {
    measure(s, "month", [] { groups(4); });
}
void BM_RawByMonth(benchmark::State& s) {
    // Cuts month and year out of the date: '01.01.2015' gives '01.2015'.
    measure(s, "month raw", [] { rawGroups(QStringLiteral("substr(sStartDate, 4, 7)")); });
}
void BM_ByProgram(benchmark::State& s) {
    measure(s, "program", [] { groups(0); });
}
void BM_RawByProgram(benchmark::State& s) {
    measure(s, "program raw", [] { rawGroups(QStringLiteral("sProgram")); });
}

// The order of the cases matters: an activity of the standard log has an end time too, so tested
// later it would count as 'Program'. The sign of the amount decides only for bookings without
// times.
const QString kRawKind = QStringLiteral(
    "(CASE WHEN bAction = 1 THEN 'Action' WHEN sEndTime <> '-' THEN 'Program' WHEN dAmount >= 0 "
    "THEN 'Cost' ELSE 'Exchange' END)");

void BM_ByKind(benchmark::State& s) {
    measure(s, "kind", [] { groups(1); });
}
void BM_RawByKind(benchmark::State& s) {
    measure(s, "kind raw", [] { rawGroups(kRawKind); });
}
void BM_ByDay(benchmark::State& s) {
    measure(s, "day", [] { groups(2); });
}
void BM_RawByDay(benchmark::State& s) {
    measure(s, "day raw", [] { rawGroups(QStringLiteral("sStartDate")); });
}

// CountDaysInLog() is given no query, so the project's page is read before it, outside the
// measured time.
void BM_CountDays(benchmark::State& s) {
    CProjects page;
    ActionLog::GetProgramLogValues(page, projectQuery(), 0, 250);
    measure(s, "days", [] { benchmark::DoNotOptimize(ActionLog::CountDaysInLog()); });
}
void BM_RawCountDays(benchmark::State& s) {
    measure(s, "days raw", [] {
        benchmark::DoNotOptimize(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT daStartDate) "
                                                            "FROM T_SysActionLog WHERE "
                                                            "dProjectKey = ?"),
                                             {gKey}));
    });
}

LogQuery yearly() {
    LogQuery query = projectQuery();
    query.filter = {QString(), QStringLiteral("01.01.*"), QStringLiteral("31.03.*")};
    return query;
}

void BM_YearlySpan(benchmark::State& s) {
    measure(s, "yearly", [] {
        // Building the condition is part of the measured time. Its text follows the table name
        // directly, so it has to bring its own leading space and WHERE.
        const SqlPart where = yearly().where();
        benchmark::DoNotOptimize(db().scalar(
            QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog") + where.text, where.params));
    });
}
// The same span of January to March spelled out for each year from 1900 to 2100, both included,
// hence 201 ranges. The text is built once, before the measuring starts.
void BM_YearlySpanWith201Ranges(benchmark::State& s) {
    QString ranges;
    for (int y = 1900; y <= 2100; ++y)
        ranges +=
            QStringLiteral(" daStartDate >= '%1-01-01' AND daStartDate <= '%1-03-31' OR").arg(y);
    // Removes the "OR" after the last range, which would otherwise stand before the closing
    // bracket.
    ranges.chop(2);
    // No formatting is applied to this text, so both percent signs reach SQL; the pattern matches
    // every program name that is not NULL.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = ? "
                                       "AND (sProgram LIKE '%%') AND (") +
                        ranges + QLatin1Char(')');
    measure(s, "yearly 201", [&] { benchmark::DoNotOptimize(db().scalar(sql, {gKey})); });
}

// One iteration each, as the repetition is done by medianMillis; more would only repeat the whole
// series and overwrite its figure.
BENCHMARK(BM_FirstPageAndTotals)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFirstPageAndTotals)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillOfTheSameView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepPageJumpedTo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOfTheList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ByMonth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawByMonth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ByProgram)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawByProgram)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ByKind)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawByKind)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ByDay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawByDay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountDays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCountDays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlySpan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlySpanWith201Ranges)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bookings of the default project, 100 a day: program time, every tenth an activity, every
// hundredth a cost; and ten member projects of a set with 100 bookings each.
void generate() {
    gProject = CProjects().GetDefaultProject();
    // Has to come before the members: it empties the log and writes the keys from 1 on that they
    // are copied from.
    gKey = useStandardLog(db(), gBookings);
    for (int m = 0; m < 10; ++m) {
        const QString member = QStringLiteral("Mitglied %1").arg(m);
        CProjects().AddNewProject(member);
        CProjectSets().AddNewProjectSet(QStringLiteral("Benchmark-Gruppe"), member);
        // Copies the first day's 100 bookings. Member 0 gets the keys 10,000,001 to 10,000,100 and
        // member 9 those up to 10,001,000, above the largest log of 1,000,000 and outside TKey <=
        // 100, so no copy is copied again. Without a column list the values must follow the
        // table's order, with bIgnoreProgram before bAction.
        db().execute(QStringLiteral("INSERT INTO T_SysActionLog SELECT 10000000 + ? * 100 + TKey, "
                                    "sProcessingDate, sProcessingTime, ?, sProgram, sStartDate, "
                                    "sStartTime, sEndTime, sTime, dAmount, bIgnoreProgram, "
                                    "bAction, daStartDate FROM T_SysActionLog WHERE TKey <= 100"),
                     {m, CProjects().GetProjectKey(member)});
    }
    db().commit();
}

// 12 ms against a raw 8 ms prints 1.50. A raw time of 0, as when a filter left that benchmark out,
// prints 0.00 instead of dividing by it.
void ratio(const char* what, const std::string& mine, const std::string& raw) {
    std::printf("%-42s %8.2f ms  raw %8.2f ms  ratio %.2f\n", what, gMillis[mine], gMillis[raw],
                gMillis[raw] > 0 ? gMillis[mine] / gMillis[raw] : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which reads the platform from the environment, and the
    // opening of the database, which is found through HOME. Declared first, it is also destroyed
    // last.
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ratio("first page + totals", "page", "page raw");
    ratio("refill of the same view vs raw first fill", "refill", "page raw");
    // The deep pages are set against the first page instead of raw SQL, so the ratio shows what
    // the depth alone costs.
    ratio("deep page (row 90,000) paged on vs first page", "deep page", "first page");
    ratio("deep page (row 90,000) jumped to vs first page", "deep jump", "first page");
    ratio("cumulated by month", "month", "month raw");
    ratio("cumulated by program", "program", "program raw");
    ratio("cumulated by kind", "kind", "kind raw");
    ratio("cumulated by day", "day", "day raw");
    ratio("CountDaysInLog", "days", "days raw");
    ratio("yearly span vs 201 ranges", "yearly", "yearly 201");
    std::printf("%-42s %8.2f ms\n", "whole paged fill of the list (250 rows)", gMillis["fill"]);
    // The peak covers the whole process, including the generating of the log.
    benchPrintPeakMemory();
    // Releases the database while the application and the temporary home still exist; left to the
    // global's own destruction, it would outlive both.
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
