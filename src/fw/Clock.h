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
};

} // namespace fw
