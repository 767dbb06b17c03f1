#pragma once

#include <QDateTime>
#include <functional>

namespace fw {

// The current moment, and the time that passes. The program reads both here so that a test can
// fix them.
class Clock {
public:
    using Source = std::function<QDateTime()>;
    using ElapsedSource = std::function<qint64()>;

    static QDateTime now();
    static QDate today() { return now().date(); }
    // Milliseconds of a clock that nobody sets and that stands still while the computer sleeps.
    static qint64 elapsedMs();
    // The system's own such clock (CLOCK_MONOTONIC).
    static qint64 systemElapsedMs();
    // An empty source puts the system clocks back. Without an elapsed source the time that passes
    // is what the source's moments say, as for a test's clock that moves only when the test
    // moves it.
    static void setSource(Source source, ElapsedSource elapsed = {});
    // Without TZ the C library looks at /etc/localtime again at every reading of the local time,
    // which the recording does every second; this names the system's zone in TZ, where nothing
    // else is set, so that the file is read once. Call before any other thread runs.
    static void keepZone();
};

} // namespace fw
