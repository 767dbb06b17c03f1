// The VAT of a project set of 10 members over 100,000 bookings (KVHT_BENCH_SIZE) under a text
// filter, on a database as a started program leaves it, against one grouped sum of the same rows
// in the same run: once as the view asks again with nothing changed, and once as the first call
// after a booking.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/LogQuery.h"
#include "log/LogTotals.h"
#include "prices/mdlMain_prices.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kBookings = benchBookings(2000);
const int kMembers = 10;
const QString kSet = QStringLiteral("Gruppe");

QList<qint64> members;

void fillSet(fw::Database& db) {
    for (int i = 0; i < kMembers; ++i) {
        const QString name = QStringLiteral("Mitglied %1").arg(i);
        CProjects().AddNewProject(name);
        CProjectSets sets;
        if (i == 0)
            sets.AddNewProjectSet(kSet, name);
        else
            sets.AddNewProjectInSet(name, kSet);
        const double key = CProjects().GetProjectKey(name);
        members << qint64(key);
        mdlMain::SaveOption(key, QStringLiteral("ProjectTaxes"), QStringLiteral("Null"),
                            QStringLiteral("Null"), i % 3 ? QStringLiteral("19") : "7");
    }
    for (int key = 1; key <= kBookings; ++key)
        db.execute("INSERT INTO T_SysActionLog VALUES (?, 'Montag, 1. Januar 2024', "
                   "'10:00:00 Uhr', ?, ?, '01.01.2024', '-', '-', '00:00:00', 5, 0, 0, "
                   "'2024-01-01')",
                   {key, members[key % kMembers], QStringLiteral("Editor %1").arg(key % 50)});
}

void BM_SetTaxesOfASet(benchmark::State& state) {
    for (auto _ : state)
        mdlMain::SetTaxes(QString(), kSet);
    benchmark::DoNotOptimize(mdlMain::dgSumTaxesProjectSet);
}
BENCHMARK(BM_SetTaxesOfASet)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// A booking of a member written and committed before each call, untimed.
void BM_SetTaxesAfterABooking(benchmark::State& state) {
    qint64 key = kBookings;
    for (auto _ : state) {
        state.PauseTiming();
        ++key;
        mdlMain::ActiveConnection().execute(
            "INSERT INTO T_SysActionLog VALUES (?, 'Montag, 1. Januar 2024', '10:00:00 Uhr', ?, "
            "'Editor 1', '01.01.2024', '-', '-', '00:00:00', 5, 0, 0, '2024-01-01')",
            {key, members[key % kMembers]});
        mdlMain::ActiveConnection().commit();
        state.ResumeTiming();
        mdlMain::SetTaxes(QString(), kSet);
    }
    benchmark::DoNotOptimize(mdlMain::dgSumTaxesProjectSet);
}
BENCHMARK(BM_SetTaxesAfterABooking)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// The same rows summed per member in one statement: the least a database can do for them.
void BM_OneGroupedSum(benchmark::State& state) {
    LogQuery query;
    query.projectKeys = members;
    query.filter = {mdlMain::sgFilterValue, mdlMain::sgFilterDate1, mdlMain::sgFilterDate2};
    const SqlPart where = query.where();
    const QString sql = QLatin1String("SELECT dProjectKey, TOTAL(dAmount) FROM T_SysActionLog") +
                        where.text + QLatin1String(" GROUP BY dProjectKey");
    for (auto _ : state) {
        fw::RecordSet rs = mdlMain::ActiveConnection().select(sql, where.params);
        for (; !rs.eof(); rs.moveNext())
            benchmark::DoNotOptimize(rs.idxField(2));
    }
}
BENCHMARK(BM_OneGroupedSum)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("DELETE FROM T_SysActionLog");
    fillSet(db);
    prepareAsStarted(db);
    mdlMain::sgFilterValue = QStringLiteral("Editor 1*");
    std::printf("%d bookings in %d members, filter \"%s\"\n", kBookings, kMembers,
                qPrintable(mdlMain::sgFilterValue));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
