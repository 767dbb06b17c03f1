// The booking writer in the default project, on a database as a started program leaves it (kept
// sums and their triggers included): the cost of one booking (opened and closed) at 1,000
// existing bookings and at the size of the run (KVHT_BENCH_SIZE), and the time to open such a
// database. The bookings follow the recorder's clock and the running program's commit once a
// minute, at two paces: a front change every second, the most the recorder's tick books (60
// bookings a commit, their times within that minute), and one every five minutes as in the
// generated log (a commit each). Each commit does what the program's does, with the hooks it
// installs at start (the lineage counted, the last good start written beside it). Every
// repetition meets the log at its size: the bookings of the one before are taken away first,
// untimed.
#include "BenchHome.h"
#include "LogData.h"
#include "TimeCollector.h"
#include "app/LayerHooks.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <utility>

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

// The recorded time of the writer's next booking, in seconds from the first day after the
// generated log, and the minute of the last commit.
qint64 gClock = 0;
qint64 gCommittedMinute = 0;

// Recording runs from 06:00 to 18:00, the rest of the day passes without bookings.
constexpr int kFirstSecond = 6 * 3600;
constexpr int kRecordedSeconds = 12 * 3600;

// One recorded program booking of pace seconds at the recorder's clock, opened, then closed when
// the next begins, as the recorder writes it; the commit follows the program's once a minute.
void book(int pace) {
    const int n = gWritten++;
    const QString program = QStringLiteral("Editor - Dokument %1").arg(n % 50);
    const qint64 start = gClock;
    gClock += pace;
    const QDate day = QDate(2015, 1, 1).addDays(gGenerated / 100 + 1 + start / kRecordedSeconds);
    const int second = kFirstSecond + int(start % kRecordedSeconds);
    CProjects().AddInProgramLog(gProject, 0, program, day.toString(QStringLiteral("dd.MM.yyyy")),
                                clock(second), {}, {}, 0, false, false);
    CProjects().AddInProgramLog(gProject, 0, program, {}, {}, clock(second + pace), {}, 0, false,
                                true);
    if (gClock / 60 != gCommittedMinute) {
        db().commit();
        gCommittedMinute = gClock / 60;
    }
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
    gClock = 0;
    gCommittedMinute = 0;
}

// Arguments: the size of the log, the seconds between front changes.
void bookings(benchmark::State& state) {
    useLogOf(int(state.range(0)));
    for (auto _ : state)
        book(int(state.range(1)));
    db().commit();
    state.SetItemsProcessed(state.iterations());
}

void openDatabase(benchmark::State& state) {
    useLogOf(int(state.range(0)));
    for (auto _ : state) {
        mdlMain::gActiveProjectsDB.reset();
        if (!mdlMain::SetActualProjectsDB())
            state.SkipWithError("database did not open");
    }
}

// Both paces at one size after the other, so that each size's log is generated once.
void registerBenchmarks() {
    for (const int size : {kSmall, kLarge}) {
        for (const auto& [pace, iterations] : {std::pair{1, 1200}, std::pair{300, 200}})
            benchmark::RegisterBenchmark("bookings", bookings)
                ->Args({size, pace})
                ->Iterations(benchIterations(iterations))
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("openDatabase", openDatabase)
        ->Arg(kLarge)
        ->Iterations(benchIterations(5))
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    InstallLayerHooks();
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    gProject = CProjects().GetDefaultProject();
    gProjectKey = CProjects().GetProjectKey(gProject);
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    prepareAsStarted(db());

    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    for (const char* pace : {"1", "300"}) {
        const std::string small = "bookings/" + std::to_string(kSmall) + '/' + pace;
        const std::string large = "bookings/" + std::to_string(kLarge) + '/' + pace;
        std::printf("a front change every %s s: cost per booking at %d bookings %.1f us, at %d "
                    "bookings %.1f us, ratio %.2f\n",
                    pace, kSmall, times.millis(small) * 1e3, kLarge, times.millis(large) * 1e3,
                    times.ratio(large, small));
    }
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
