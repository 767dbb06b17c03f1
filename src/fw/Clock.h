#pragma once

#include <QDateTime>
#include <functional>

namespace fw {

// The current moment. The program reads it here so that a test can fix the clock.
class Clock {
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    static QDate today() { return now().date(); }
    // An empty source puts the system clock back.
    static void setSource(Source source);
    // Without TZ the C library looks at /etc/localtime again at every reading of the local time,
    // which the recording does every second; this names the system's zone in TZ, where nothing
    // else is set, so that the file is read once. Call before any other thread runs.
    static void keepZone();
};

} // namespace fw
