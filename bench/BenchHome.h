#pragma once

#include "fw/Folders.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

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
