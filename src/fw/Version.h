#pragma once

#include <QString>

namespace fw {

// The running program's version: major, minor and revision.
struct Version {
    static constexpr int major = 2;
    static constexpr int minor = 2;
    static constexpr int revision = 0;
    // "2.2.0": the three numbers joined by points.
    static QString text() {
        return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
    }
};

} // namespace fw
