// A project of 100,000 bookings (KVHT_BENCH_SIZE) with a dictionary of 50,000 words, the kept
// sums and their triggers in place as after the main list's first fill: moving the project into
// the archive and back, each against the bare copy of the same bookings (INSERT ... SELECT and
// DELETE in one transaction) in the same run, in turns. The ratios are the figures to watch.
#include "BenchHome.h"
#include "LogData.h"
#include "archive/CArchive.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kWords = benchSize(50000, 500);
const int kBookings = benchBookings(2000);
const QString kProject = QStringLiteral("Benchmark");

fw::Database& db() {
    return mdlMain::ActiveConnection();
}

qint64 liveKey() {
    return qint64(CProjects().GetProjectKey(kProject));
}

// Words of their own, and the words of the bookings' texts counted as the program counts them.
void fillDictionary() {
    db().execute(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n "
                                "WHERE k < ?) INSERT INTO T_SysDictionary SELECT k, '', '', "
                                "printf('wort%05d', k), 1 + k % 500 FROM n"),
                 {kWords});
    QStringList texts;
    fw::RecordSet rs = db().select(QStringLiteral("SELECT sProgram FROM T_SysActionLog"));
    for (; !rs.eof(); rs.moveNext())
        texts << rs.text(QStringLiteral("sProgram"));
    CDictionary().AddWordsOfTexts(texts);
}

void bareCopy(const QString& from, const QString& to, qint64 projectKey) {
    db().execute(
        QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE dProjectKey = ?").arg(to, from),
        {projectKey});
    db().execute(QStringLiteral("DELETE FROM %1 WHERE dProjectKey = ?").arg(from), {projectKey});
    db().commit();
}

void BM_ArchiveAndRestoreAgainstBareCopies(benchmark::State& state) {
    std::vector<double> archive, restore, bareOut, bareIn;
    for (auto _ : state) {
        const qint64 key = liveKey();
        bareOut.push_back(medianMillis(1, [&] {
            bareCopy(QStringLiteral("T_SysActionLog"), QStringLiteral("T_SysActionLogArchive"),
                     key);
        }));
        bareIn.push_back(medianMillis(1, [&] {
            bareCopy(QStringLiteral("T_SysActionLogArchive"), QStringLiteral("T_SysActionLog"),
                     key);
        }));
        archive.push_back(medianMillis(1, [] {
            CArchive().AddToArchive(kProject, QString());
            db().commit();
        }));
        restore.push_back(medianMillis(1, [] {
            CArchive().AddFromArchive(kProject, QString());
            db().commit();
        }));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["archive_ms"] = median(archive);
    state.counters["bare_out_ms"] = median(bareOut);
    state.counters["restore_ms"] = median(restore);
    state.counters["bare_in_ms"] = median(bareIn);
    state.counters["archive_ratio"] = median(archive) / median(bareOut);
    state.counters["restore_ratio"] = median(restore) / median(bareIn);
}
BENCHMARK(BM_ArchiveAndRestoreAgainstBareCopies)
    ->Iterations(benchIterations(5))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject(kProject))
        return 1;
    db().execute(QStringLiteral("DELETE FROM T_SysDictionary"));
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    db().execute(QStringLiteral("DELETE FROM T_SysRollbackTable"));
    generateStandardLog(db(), double(liveKey()), kBookings);
    fillDictionary();
    prepareAsStarted(db());
    std::printf("%d bookings in one project, %d dictionary words\n", kBookings, kWords);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
