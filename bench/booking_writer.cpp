// The booking writer in the default project, on a database as a started program leaves it (kept
// sums and their triggers included): the cost of one booking (opened and closed) at 1,000
// existing bookings and at the size of the run (KVHT_BENCH_SIZE), and the time to open such a
// database. Every repetition meets the log at its size: the bookings of the one before are
// taken away first, untimed.
#include "BenchHome.h"
#include "LogData.h"
#include "TimeCollector.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kSmall = benchSize(1000, 100);
const int kLarge = benchBookings(300);
QString gProject;
double gProjectKey = 0;
// The size of the generated log, and the bookings the writer has added to it since.
int gGenerated = -1;
int gWritten = 0;

fw::Database& db() {
    return mdlMain::ActiveConnection();
}

QString clock(int seconds) {
    return QStringLiteral("%1:%2:%3 Uhr")
        .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// One recorded program booking on the days after the generated log, 100 a day: opened, then
// closed, as the recorder writes it; a commit after every hundred, as the running program's.
void book() {
    const int n = gWritten++;
    const QString program = QStringLiteral("Editor - Dokument %1").arg(n % 50);
    const QDate day = QDate(2015, 1, 1).addDays(gGenerated / 100 + 1 + n / 100);
    const int start = 6 * 3600 + (n % 100) * 300;
    CProjects().AddInProgramLog(gProject, 0, program, day.toString(QStringLiteral("dd.MM.yyyy")),
                                clock(start), {}, {}, 0, false, false);
    CProjects().AddInProgramLog(gProject, 0, program, {}, {}, clock(start + 240), {}, 0, false,
                                true);
    if (gWritten % 100 == 0)
        db().commit();
}

// The log as generated with size bookings: made anew when the size changes, else rid of what
// the writer added.
void useLogOf(int size) {
    if (gGenerated != size) {
        db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
        generateStandardLog(db(), gProjectKey, size);
        gGenerated = size;
    } else {
        db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey > ?"), {size});
    }
    db().commit();
    gWritten = 0;
}

void bookings(benchmark::State& state) {
    useLogOf(int(state.range(0)));
    for (auto _ : state)
        book();
    db().commit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bookings)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Iterations(benchIterations(1000))
    ->Unit(benchmark::kMicrosecond);

void openDatabase(benchmark::State& state) {
    useLogOf(int(state.range(0)));
    for (auto _ : state) {
        mdlMain::gActiveProjectsDB.reset();
        if (!mdlMain::SetActualProjectsDB())
            state.SkipWithError("database did not open");
    }
}
BENCHMARK(openDatabase)->Arg(kLarge)->Iterations(benchIterations(5))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    gProject = CProjects().GetDefaultProject();
    gProjectKey = CProjects().GetProjectKey(gProject);
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    prepareAsStarted(db());

    benchmark::Initialize(&argc, argv);
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    const std::string small = "bookings/" + std::to_string(kSmall);
    const std::string large = "bookings/" + std::to_string(kLarge);
    std::printf("cost per booking at %d bookings: %.1f us\n", kSmall, times.millis(small) * 1e3);
    std::printf("cost per booking at %d bookings: %.1f us\n", kLarge, times.millis(large) * 1e3);
    std::printf("ratio %d / %d: %.2f\n", kLarge, kSmall, times.ratio(large, small));
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
