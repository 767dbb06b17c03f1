// The booking writer in one project with many bookings: the cost of one booking (opened and
// closed) at 1,000 and at 100,000 existing bookings, and the time to open such a database.
#include "BenchHome.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const QString kProject = QStringLiteral("Benchmark");
int gBookings = 0;
double gMicrosAt1000 = 0;
double gMicrosAt100000 = 0;

QString clock(int seconds) {
    return QStringLiteral("%1:%2:%3 Uhr")
        .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// One recorded program booking: opened, then closed, as the recorder writes it.
void book() {
    const int n = gBookings++;
    const QString program = QStringLiteral("Editor - Dokument %1").arg(n % 50);
    const QString date = QDate(2020, 1, 1).addDays(n / 40).toString(QStringLiteral("dd.MM.yyyy"));
    const int start = (n % 40) * 600;
    CProjects().AddInProgramLog(kProject, 0, program, date, clock(start), {}, {}, 0, false, false);
    CProjects().AddInProgramLog(kProject, 0, program, {}, {}, clock(start + 300), {}, 0, false,
                                true);
    if (gBookings % 1000 == 0)
        mdlMain::gActiveProjectsDB->commit();
}

void fillTo(int count) {
    while (gBookings < count)
        book();
}

// Books 1,000 more and returns the mean cost of one booking in microseconds.
double measureBatch(benchmark::State& state) {
    double micros = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        book();
        micros +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count();
    }
    return micros / double(state.iterations());
}

const int kSmall = benchSize(1000, 100);
const int kLarge = benchSize(100000, 300);

void BM_BookingAt1000(benchmark::State& state) {
    fillTo(kSmall);
    gMicrosAt1000 = measureBatch(state);
}
BENCHMARK(BM_BookingAt1000)->Iterations(benchIterations(1000))->Unit(benchmark::kMicrosecond);

void BM_BookingAt100000(benchmark::State& state) {
    fillTo(kLarge);
    gMicrosAt100000 = measureBatch(state);
}
BENCHMARK(BM_BookingAt100000)->Iterations(benchIterations(1000))->Unit(benchmark::kMicrosecond);

void BM_OpenDatabaseOf100000(benchmark::State& state) {
    fillTo(kLarge);
    mdlMain::gActiveProjectsDB->commit();
    for (auto _ : state) {
        mdlMain::gActiveProjectsDB.reset();
        if (!mdlMain::SetActualProjectsDB())
            state.SkipWithError("database did not open");
    }
}
BENCHMARK(BM_OpenDatabaseOf100000)->Iterations(benchIterations(5))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject(kProject))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("cost per booking at 1,000 bookings:   %.1f us\n", gMicrosAt1000);
    std::printf("cost per booking at 100,000 bookings: %.1f us\n", gMicrosAt100000);
    if (gMicrosAt1000 > 0)
        std::printf("ratio: %.2f\n", gMicrosAt100000 / gMicrosAt1000);
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
