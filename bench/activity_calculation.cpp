// The recalculation of activities on one project of 1,000 days (KVHT_BENCH_SIZE / 100) with 100
// bookings each, ten of them activities, and 50 priced programs: each measured against a plain pass
// of hand-written SQL over the same rows in the same run.
#include "BenchHome.h"
#include "LogData.h"
#include "calc/frmCalculateActions.h"
#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogTotals.h"
#include "log/mdlMain_totals.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

namespace {

const QString kProject = QStringLiteral("Benchmark");
const QString kActionsOnly = QStringLiteral("Nur Tätigkeiten");
const int gDays = benchBookings(2000) / 100;
qint64 gKey = 0;
std::map<std::string, double> gMillis;
// The activities that a plain pass rewrote: its last run, and by measure.
int gUpdates = 0;
std::map<std::string, int> gPlainUpdates;

double millis(const std::function<void()>& run) {
    return medianMillis(5, run);
}

double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void measure(benchmark::State& state, const std::string& name, const std::function<void()>& run) {
    for (auto _ : state)
        gMillis[name] = millis(run);
    state.counters["ms"] = gMillis[name];
    gPlainUpdates[name] = gUpdates;
    gUpdates = 0;
}

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

void setOptions(double price, bool withTimes, bool linked) {
    const QString n = QStringLiteral("Null");
    mdlMain::SaveOption(gKey, QStringLiteral("CalcProjectPrice"), n, n, QString::number(price));
    mdlMain::SaveOption(gKey, QStringLiteral("CalcWithTimes"), n,
                        withTimes ? QStringLiteral("-1") : QStringLiteral("0"), n);
    mdlMain::SaveOption(gKey, QStringLiteral("LinkedTimesSimple"), n,
                        linked ? QStringLiteral("-1") : QStringLiteral("0"), n);
}

// One SELECT of the bookings in date order read to the end, then one prepared UPDATE per
// activity, in one transaction: the least that any recalculation has to do.
struct PlainActivity {
    qint64 key;
    std::string start, end, time;
    double amount;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

void plainPass(const QString& where, const QVariantList& params) {
    sqlite3* handle = db().handle();
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* update = nullptr;
    const QByteArray sql =
        (QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, "
                        "sTime, dAmount, bAction FROM T_SysActionLog WHERE ") +
         where + QStringLiteral(" ORDER BY daStartDate ASC, sEndTime, bAction"))
            .toUtf8();
    sqlite3_prepare_v2(handle, sql.constData(), -1, &select, nullptr);
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_int64(select, i + 1, params[i].toLongLong());
    std::vector<PlainActivity> activities;
    double amount = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        amount += sqlite3_column_double(select, 7);
        if (sqlite3_column_int(select, 8) == 0)
            continue;
        activities.push_back({sqlite3_column_int64(select, 0), columnText(select, 4),
                              columnText(select, 5), columnText(select, 6), amount});
        amount = 0;
    }
    sqlite3_finalize(select);
    sqlite3_prepare_v2(handle,
                       "UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, "
                       "sStartTime = ?, sEndTime = ?, sTime = ?, dAmount = ?, bAction = 1, "
                       "bIgnoreProgram = 0 WHERE TKey = ?",
                       -1, &update, nullptr);
    gUpdates = 0;
    for (const PlainActivity& a : activities) {
        sqlite3_bind_text(update, 1, "Montag", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 2, "08:00:00 Uhr", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 3, a.start.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 4, a.end.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 5, a.time.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(update, 6, a.amount);
        sqlite3_bind_int64(update, 7, a.key);
        if (sqlite3_step(update) == SQLITE_DONE)
            ++gUpdates;
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
}

void projectPlainPass() {
    plainPass(QStringLiteral("dProjectKey = ?"), {gKey});
}

// The plain pass and the recalculation take turns, five runs each, so that both meet the same
// stretch of the machine's load; each figure is the median of its runs. Each pass leaves other
// values than the other one writes, so every run of either writes every activity.
void measureInTurns(benchmark::State& state, const std::string& name,
                    const std::function<void()>& plain, const std::function<void()>& run) {
    for (auto _ : state) {
        std::vector<double> plainTimes, myTimes;
        for (int i = 0; i < benchIterations(5); ++i) {
            plainTimes.push_back(medianMillis(1, plain));
            myTimes.push_back(medianMillis(1, run));
        }
        gMillis[name + " plain"] = medianOf(plainTimes);
        gMillis[name] = medianOf(myTimes);
    }
    state.counters["ms"] = gMillis[name];
    state.counters["plain ms"] = gMillis[name + " plain"];
    gPlainUpdates[name + " plain"] = gUpdates;
    gUpdates = 0;
}

void recalculateInTurns(benchmark::State& s, const std::string& name) {
    measureInTurns(s, name, projectPlainPass,
                   [] { mdlKernelExtensionsDesktop::CalculateActionTimes(false); });
}

void BM_PlainPass(benchmark::State& s) {
    measure(s, "plain", projectPlainPass);
}

void BM_PricedOff(benchmark::State& s) {
    setOptions(0, false, false);
    recalculateInTurns(s, "off");
}
void BM_Priced(benchmark::State& s) {
    setOptions(60, false, false);
    recalculateInTurns(s, "priced");
}
void BM_WithTimes(benchmark::State& s) {
    setOptions(60, true, false);
    recalculateInTurns(s, "with times");
}
void BM_Linked(benchmark::State& s) {
    setOptions(60, false, true);
    recalculateInTurns(s, "linked");
    setOptions(0, false, false);
}
void BM_ActivitiesOnly(benchmark::State& s) {
    const qint64 key = qint64(CProjects().GetProjectKey(kActionsOnly));
    mdlMain::sgActiveProject = kActionsOnly;
    measureInTurns(
        s, "actions only",
        [&] { plainPass(QStringLiteral("dProjectKey = ? AND bAction = 1"), {key}); },
        [] { mdlKernelExtensionsDesktop::CalculateActionTimes(false); });
    mdlMain::sgActiveProject = kProject;
}

const QString kDay = QStringLiteral("10.06.2016");

// A run of well under a millisecond moves with the machine's load of the moment. The plain pass
// and ours take turns in blocks of ten runs each, 21 times over, so that both are sampled across
// the same stretch of time, and each repeats itself within its block as it would measured alone;
// each figure is the median of all its runs. A recalculation writes only the activities whose
// values change; the plain pass writes every one. So the day is measured twice: as the runs
// before leave it, and with every activity of the day given a stale time and amount before each
// run (untimed), so that ours writes them all as the plain pass does.
void measureDay(const std::string& name, const std::function<void()>& prepare) {
    const auto plain = [] {
        plainPass(QStringLiteral("dProjectKey = ? AND daStartDate = '2016-06-10'"), {gKey});
    };
    const auto mine = [] { mdlKernelExtensionsDesktop::CalculateActionTimes(true); };
    const auto block = [&](std::vector<double>& times, const std::function<void()>& run) {
        for (int i = 0; i < benchIterations(10); ++i)
            times.push_back(medianMillis(1, run, prepare));
    };
    std::vector<double> plainTimes, myTimes;
    for (int i = 0; i < benchIterations(21); ++i) {
        block(plainTimes, plain);
        block(myTimes, mine);
    }
    gMillis[name + " plain"] = medianOf(plainTimes);
    gMillis[name] = medianOf(myTimes);
    gPlainUpdates[name + " plain"] = gUpdates;
    gUpdates = 0;
}

void BM_OneDay(benchmark::State& s) {
    const auto staleActivities = [] {
        db().execute(QStringLiteral("UPDATE T_SysActionLog SET sTime = '', dAmount = -1 WHERE "
                                    "dProjectKey = ? AND daStartDate = '2016-06-10' AND "
                                    "bAction = 1"),
                     {gKey});
    };
    mdlMain::sgFilterDate1 = kDay;
    for (auto _ : s) {
        measureDay("day", {});
        measureDay("day changed", staleActivities);
    }
    mdlMain::sgFilterDate1.clear();
    s.counters["ms"] = gMillis["day"];
    s.counters["changed ms"] = gMillis["day changed"];
}

// OK in the calculation window: every activity recorded for the undo, then all recalculated
// (and the main list refilled).
void BM_CalculationWindowOk(benchmark::State& s) {
    measure(s, "window ok", [] {
        frmCalculateActions& window = frmCalculateActions::instance();
        window.txtPrice->setText(QStringLiteral("60"));
        window.cmdOk_Action();
    });
    setOptions(0, false, false);
}

// Time, amount and budget of the whole project's view, each run after a change of one booking,
// so that the sums are computed anew and not taken from what the last fill kept.
void BM_TotalsAndBudget(benchmark::State& s) {
    LogQuery query;
    query.projectKeys = {gKey};
    int change = 0;
    const auto changeOneBooking = [&] {
        db().execute(QStringLiteral("UPDATE T_SysActionLog SET sProcessingTime = ? WHERE TKey = 1"),
                     {QString::number(++change)});
    };
    for (auto _ : s)
        gMillis["totals"] = medianMillis(
            5,
            [&] {
                LogRowWriter options({});
                const LogSums sums = LogSums::of(query, options);
                benchmark::DoNotOptimize(
                    mdlKernelExtensionsDesktop::CalculateAllTimeAmount(false, {}, sums));
                benchmark::DoNotOptimize(
                    mdlKernelExtensionsDesktop::CalculateAllTimeAmount(true, {}, sums));
                mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow({}, sums.amount);
            },
            changeOneBooking);
    s.counters["ms"] = gMillis["totals"];
}
void BM_PlainSelectOfTheView(benchmark::State& s) {
    measure(s, "view plain", [] {
        fw::RecordSet rs = db().select(
            QStringLiteral("SELECT TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, "
                           "sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
                           "bIgnoreProgram, daStartDate FROM T_SysActionLog WHERE dProjectKey = ?"),
            {gKey});
        benchmark::DoNotOptimize(rs.recordCount());
    });
}

BENCHMARK(BM_PlainPass)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PricedOff)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Priced)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithTimes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linked)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivitiesOnly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculationWindowOk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSelectOfTheView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsAndBudget)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each day from 06:00 on: nine program bookings of five minutes, then an activity, ten times;
// the programs are named after 50 priced programs. A second project holds the same number of
// activities and nothing else.
void generate() {
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    CProjects().AddNewProject(kProject);
    CProjects().AddNewProject(kActionsOnly);
    gKey = qint64(CProjects().GetProjectKey(kProject));
    const qint64 only = qint64(CProjects().GetProjectKey(kActionsOnly));
    db().execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "d(i, day, m) AS (SELECT i, date('2015-01-01', '+' || (i / 100) || ' days'), "
            "360 + (i % 100) * 5 FROM n) "
            "INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
            "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
            "bIgnoreProgram, daStartDate) SELECT i + 1, '', '', ?, "
            "CASE WHEN i % 10 = 9 THEN 'Planung' ELSE 'Programm ' || (i % 50) END, "
            "substr(day, 9, 2) || '.' || substr(day, 6, 2) || '.' || substr(day, 1, 4), "
            "printf('%02d:%02d:00 Uhr', m / 60, m % 60), "
            "printf('%02d:%02d:00 Uhr', (m + 5) / 60, (m + 5) % 60), '00:05:00', "
            "(i % 7) * 1.25, i % 10 = 9, 0, day FROM d"),
        {gDays * 100 - 1, gKey});
    db().execute(QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, "
                                "sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
                                "sEndTime, sTime, dAmount, bAction, bIgnoreProgram, daStartDate) "
                                "SELECT TKey + 10000000, sProcessingDate, sProcessingTime, ?, "
                                "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                                "bAction, bIgnoreProgram, daStartDate FROM T_SysActionLog WHERE "
                                "bAction = 1"),
                 {only});
    for (int p = 0; p < 50; ++p)
        db().execute(QStringLiteral("INSERT INTO T_SysPrograms (TKey, sProcessingDate, "
                                    "sProcessingTime, sProgram, dPrice, bIgnoreProgram, "
                                    "dProjectKey) VALUES (?, '', '', ?, ?, 0, ?)"),
                     {p + 1000, QStringLiteral("Programm %1").arg(p), 30 + p, gKey});
    CProjects().UpdateBudget(kProject, 100000, false);
    // The database as a started program leaves it (the list's indexes, the kept sums and their
    // triggers): each figure then finds them, whichever benchmark runs first or alone.
    prepareAsStarted(db());
    mdlMain::sgActiveProject = kProject;
}

void ratio(const char* what, const std::string& mine, const std::string& plain, double limit) {
    const double r = gMillis[plain] > 0 ? gMillis[mine] / gMillis[plain] : 0.0;
    std::printf("%-44s %9.2f ms  plain %9.2f ms (%d activities)  ratio %5.2f (at most %.0f)\n",
                what, gMillis[mine], gMillis[plain], gPlainUpdates[plain], r, limit);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ratio("(a) recalculation, priced off", "off", "off plain", 2);
    ratio("(a) recalculation, priced at a rate", "priced", "priced plain", 2);
    ratio("(a) recalculation, start to end", "with times", "with times plain", 2);
    ratio("(a) recalculation, linked", "linked", "linked plain", 2);
    ratio("(a) recalculation, activities only", "actions only", "actions only plain", 2);
    ratio("(b) one day under a date filter", "day", "day plain", 2);
    ratio("(b) the same, every activity changed", "day changed", "day changed plain", 2);
    ratio("(c) calculation window's OK", "window ok", "plain", 3);
    ratio("(d) time, amount and budget of the view", "totals", "view plain", 2);
    if (frmMainMenu::exists())
        delete &frmMainMenu::instance();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
