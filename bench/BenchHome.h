#pragma once

#include "fw/Folders.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

// A temporary home for one benchmark run: HOME, the config folder and the program's folder point
// into it, so the run makes its own database and leaves nothing behind.
class BenchHome {
public:
    BenchHome() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/.config")).toUtf8());
        QDir().mkpath(dir.path() + QStringLiteral("/app"));
        fw::Folders::setApplication(dir.path() + QStringLiteral("/app"));
    }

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
