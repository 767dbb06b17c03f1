#pragma once

#include "fw/Folders.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
