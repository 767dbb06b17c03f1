// The navigator and the statistics on a database of 1,000 projects (500 of them in 50 sets) and
// 100,000 bookings: a refill of the navigator, and the statistics figures of the active set next
// to the same counts written as plain SQL in the same run.
#include "BenchHome.h"
#include "LogData.h"
#include "TimeCollector.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "projects/frmInfo.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Both size pairs must keep kSets * kMembersPerSet within kProjects, since generate puts projects
// 1 to that product into sets: 50 * 10 = 500 of 1000, and 4 * 10 = 40 of 40.
const int kProjects = benchSize(1000, 40);
const int kSets = benchSize(50, 4);
const int kMembersPerSet = 10;
const int kBookings = benchBookings(2000);
// Has to match a name that generate builds, or gActiveMembers stays empty and the set's counts
// cover no booking.
const QString kActiveSet = QStringLiteral("Gruppe 1");
// Keys of the active set's projects, appended by generate and never cleared, so generate may run
// only once and before whatever reads the list.
QList<qint64> gActiveMembers;

QString projectName(int n) {
    // Padding to four digits (7 gives "Projekt 0007") makes the order by name equal the order by
    // number up to 9999.
    return QStringLiteral("Projekt %1").arg(n, 4, 10, QLatin1Char('0'));
}

// Projects 1 to kProjects; the first kSets * kMembersPerSet of them belong to the sets.
void generate() {
    fw::Database& db = mdlMain::ActiveConnection();
    // The rows below bring their own keys counted from 1, so the tables are emptied first.
    db.execute(QStringLiteral("DELETE FROM T_SysProjects"));
    db.execute(QStringLiteral("DELETE FROM T_SysProjectGroups"));
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    // The key equals n, which the groups and bookings below rely on; only the last project is the
    // default one.
    for (int n = 1; n <= kProjects; ++n)
        db.execute(QStringLiteral("INSERT INTO T_SysProjects (TKey, sProject, bDefault) "
                                  "VALUES (?, ?, ?)"),
                   {n, projectName(n), n == kProjects ? 1 : 0});
    for (int n = 1; n <= kSets * kMembersPerSet; ++n) {
        // Integer division puts ten neighbours in a set: n = 10 gives 9 / 10 + 1 = 1, n = 11 gives
        // 2.
        const QString set = QStringLiteral("Gruppe %1").arg((n - 1) / kMembersPerSet + 1);
        db.execute(QStringLiteral("INSERT INTO T_SysProjectGroups (TKey, sProjectGroup, "
                                  "sProjectName) VALUES (?, ?, ?)"),
                   {n, set, projectName(n)});
        if (set == kActiveSet)
            gActiveMembers << n;
    }
    const QDate first(2024, 1, 1);
    for (int n = 1; n <= kBookings; ++n) {
        // Every seventh booking is a cost, with "-" as its end time, no duration and 12.5 as its
        // amount; the others last one hour at 50.
        const bool cost = n % 7 == 0;
        // Days run from 1 January 2024 to 399 days later. With 1,000 projects and 100,000 bookings
        // a project meets just two of these days, as 1000 % 400 = 200, so the ten projects of the
        // active set share 20 distinct days.
        const QDate day = first.addDays(n % 400);
        // n % kProjects + 1 stays within the project keys 1 to kProjects: booking 1 goes to
        // project 2, booking 1000 of 1,000 projects to project 1.
        db.execute(QStringLiteral("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, "
                                  "sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
                                  "daStartDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {n, n % kProjects + 1, QStringLiteral("Editor %1").arg(n % 30),
                    day.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("09:00:00 Uhr"),
                    cost ? QStringLiteral("-") : QStringLiteral("10:00:00 Uhr"),
                    cost ? QStringLiteral("00:00:00") : QStringLiteral("01:00:00"),
                    cost ? 12.5 : 50.0, 0, day.toString(Qt::ISODate)});
    }
    prepareAsStarted(db);
}

// The main list's selection of the active set, which the day count of the statistics reads.
void selectActiveSet() {
    // Needs the keys collected by generate. The call counts for the selection it leaves behind, so
    // its result is dropped.
    LogQuery query;
    query.projectKeys = gActiveMembers;
    CProjects result;
    ActionLog::GetProgramLogValues(result, query, 1, 50);
}

void BM_FillProjectSwitcher(benchmark::State& state) {
    for (auto _ : state)
        mdlMain::FillProjectSwitcher();
}
// main looks the times up by the function names as strings, so renaming a benchmark means changing
// them there too.
BENCHMARK(BM_FillProjectSwitcher)->Iterations(benchIterations(10))->Unit(benchmark::kMillisecond);

// What the navigator shows, as plain statements: the projects with their flags and the sets with
// their members.
void BM_NavigatorAsPlainSql(benchmark::State& state) {
    fw::Database& db = mdlMain::ActiveConnection();
    for (auto _ : state) {
        for (const char* sql : {"SELECT sProject, bDefault FROM T_SysProjects ORDER BY sProject",
                                "SELECT sProjectGroup, sProjectName FROM T_SysProjectGroups ORDER "
                                "BY sProjectGroup, sProjectName"}) {
            fw::RecordSet rows = db.select(QLatin1String(sql));
            // Stepping to the end makes the time cover all rows, not just the start of the query.
            while (!rows.eof())
                rows.moveNext();
        }
    }
}
BENCHMARK(BM_NavigatorAsPlainSql)->Iterations(benchIterations(10))->Unit(benchmark::kMillisecond);

void BM_SetInfos(benchmark::State& state) {
    // Fetched ahead of the loop, so that getting the window is not timed.
    frmInfo& window = frmInfo::instance();
    for (auto _ : state)
        window.SetInfos();
}
BENCHMARK(BM_SetInfos)->Iterations(benchIterations(50))->Unit(benchmark::kMillisecond);

// The counts that the statistics need, as plain statements.
void BM_SameCountsAsPlainSql(benchmark::State& state) {
    fw::Database& db = mdlMain::ActiveConnection();
    // The list is built once, untimed, as "1,2,...,10" for the first set.
    QString keys;
    for (qint64 key : gActiveMembers)
        keys += (keys.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(key);
    const QString inSet = QStringLiteral(" WHERE dProjectKey IN (%1)").arg(keys);
    // Adding up unrelated counts has no meaning of its own; it gives each result a use, and
    // DoNotOptimize keeps the sum alive.
    double sum = 0;
    for (auto _ : state) {
        sum += db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toDouble();
        sum +=
            db.scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysActionLog") + inSet).toDouble();
        sum += db.scalar(QStringLiteral("SELECT COUNT(DISTINCT daStartDate) FROM T_SysActionLog") +
                         inSet)
                   .toDouble();
        sum += db.scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysProjects")).toDouble();
        sum += db.scalar(QStringLiteral("SELECT COUNT(DISTINCT sProjectGroup) FROM "
                                        "T_SysProjectGroups"))
                   .toDouble();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SameCountsAsPlainSql)->Iterations(benchIterations(50))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    generate();
    mdlMain::SaveOption(0, QStringLiteral("ShowProjectSwitch"), QStringLiteral("Null"),
                        QStringLiteral("-1"), QStringLiteral("Null"));
    // An empty project name with a set name makes the set active; its rows must exist by now,
    // hence after generate.
    mdlMain::SetActiveProject(QString(), kActiveSet);
    selectActiveSet();

    benchmark::Initialize(&argc, argv);
    // Serves as the reporter of the run and then hands out the times by benchmark name.
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    std::printf("navigator refill (%d projects, %d bookings): %.2f ms, its reads as plain SQL: "
                "%.2f ms, ratio %.2f\n",
                kProjects, kBookings, times.millis("BM_FillProjectSwitcher"),
                times.millis("BM_NavigatorAsPlainSql"),
                times.ratio("BM_FillProjectSwitcher", "BM_NavigatorAsPlainSql"));
    std::printf("SetInfos: %.2f ms, the same counts as plain SQL: %.2f ms, ratio %.2f\n",
                times.millis("BM_SetInfos"), times.millis("BM_SameCountsAsPlainSql"),
                times.ratio("BM_SetInfos", "BM_SameCountsAsPlainSql"));
    benchPrintPeakMemory();
    // Closes the database while the application object and the home folder still exist.
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
