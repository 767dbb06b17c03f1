#pragma once

#include "fw/Clock.h"
#include "fw/Folders.h"
#include "fw/Modal.h"

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// A benchmark never waits for a person: a dialog that its action opens ends the run with the
// dialog's texts, since a figure measured past it would not be the action's. A benchmark whose
// action asks on purpose installs its own answerer.
inline void benchEndAtAnyDialog() {
    fw::Modal::setAnswerer([](QDialog& dialog) {
        std::fprintf(stderr, "The benchmark's action opened the dialog \"%s\":\n",
                     qPrintable(dialog.windowTitle()));
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            std::fprintf(stderr, "  %s\n", qPrintable(label->text()));
        std::fflush(nullptr);
        std::_Exit(2);
    });
}

// The peak resident memory of the process so far (VmHWM), in MB; 0 where /proc does not tell.
inline double benchPeakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

inline void benchPrintPeakMemory() {
    std::printf("peak memory (VmHWM): %.1f MB\n", benchPeakMegabytes());
}

// Points HOME, the config folder and the program's folder into home: the program's database is
// then made and found in home's Documents folder. The local zone is fixed as the started program
// fixes it.
inline void benchUseHome(const QString& home) {
    fw::Clock::keepZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    QDir().mkpath(home + QStringLiteral("/app"));
    fw::Folders::setApplication(home + QStringLiteral("/app"));
    benchEndAtAnyDialog();
}

// A temporary home for one benchmark run, so the run makes its own database and leaves nothing
// behind.
class BenchHome {
public:
    BenchHome() { benchUseHome(dir.path()); }

    QTemporaryDir dir;
};

// The smoke run of CI (KVHT_BENCH_SMOKE set): small sizes and one iteration each, so that every
// benchmark still runs; its figures are not judged.
inline bool benchSmoke() {
    return qEnvironmentVariableIsSet("KVHT_BENCH_SMOKE");
}

inline int benchSize(int full, int smoke) {
    return benchSmoke() ? smoke : full;
}

// The number of bookings in a benchmark's log: KVHT_BENCH_SIZE=1k, 100k (the default) or 1M; the
// smoke run takes smoke.
inline int benchBookings(int smoke = 2000) {
    if (benchSmoke())
        return smoke;
    const QByteArray size = qgetenv("KVHT_BENCH_SIZE").toLower();
    if (size == "1k")
        return 1000;
    if (size == "1m")
        return 1000000;
    if (!size.isEmpty() && size != "100k")
        std::fprintf(stderr, "KVHT_BENCH_SIZE=%s unknown (1k, 100k or 1M): 100k\n",
                     size.constData());
    return 100000;
}

// The size of the log in words, for the reports of a run.
inline const char* benchBookingsText() {
    switch (benchBookings()) {
    case 1000:
        return "1k";
    case 1000000:
        return "1M";
    default:
        return benchSmoke() ? "smoke" : "100k";
    }
}

inline int benchIterations(int full) {
    return benchSmoke() ? 1 : full;
}

// For benchmarks that choose their own number of iterations.
inline void oneIterationInSmoke(benchmark::internal::Benchmark* bench) {
    if (benchSmoke())
        bench->Iterations(1);
}

// The median of several runs of run (one in the smoke run), in milliseconds; prepare runs before
// each, untimed.
inline double medianMillis(int runs, const std::function<void()>& run,
                           const std::function<void()>& prepare = {}) {
    runs = benchIterations(runs);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto begin = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
