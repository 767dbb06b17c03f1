#pragma once

#include <QtGlobal>

#include <functional>

// The 30-second watch of a long fill of the main list. Once the time is up it offers the user
// to stop (once per fill); stop() then says whether the user did. It measures on a monotonic
// clock, so neither midnight nor a change of the system time fools it.
class LogTimeOut {
public:
    using Clock = std::function<qint64()>; // milliseconds on a monotonic scale

    LogTimeOut();
    // Starts a new fill: clears mdlMain::bgTimeOutDisplayed and mdlMain::bgTimeOutStop.
    static LogTimeOut startFill();
    // True when the user has stopped the fill.
    bool stop();

    // Milliseconds on the monotonic scale (or the test's clock).
    static qint64 now();
    // Tests replace the clock; an empty one puts the monotonic clock back.
    static void setClock(Clock clock);

private:
    qint64 m_start;
};
