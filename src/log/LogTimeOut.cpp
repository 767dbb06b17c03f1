/*
 * Times a fill against a clock and asks the user, through a box, whether to end it. The flags
 * bgTimeOutDisplayed and bgTimeOutStop are shared globals, so startFill() has to come before the
 * stop() calls of a fill. Once set, bgTimeOutStop stays set until the next startFill().
 */
#include "log/LogTimeOut.h"

#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "log/mdlMain_log.h"

#include <QElapsedTimer>

namespace {

LogTimeOut::Clock& clockSource() {
    static LogTimeOut::Clock source;
    return source;
}

} // namespace

qint64 LogTimeOut::now() {
    if (clockSource())
        return clockSource()();
    // Started once, on first use, so all watches share one origin and only differences between
    // readings mean something.
    static QElapsedTimer monotonic = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return monotonic.elapsed();
}

namespace {

constexpr qint64 kLimitMs = 30000;

} // namespace

LogTimeOut::LogTimeOut() : m_start(now()) {}

LogTimeOut LogTimeOut::startFill() {
    mdlMain::bgTimeOutDisplayed = false;
    mdlMain::bgTimeOutStop = false;
    return LogTimeOut();
}

bool LogTimeOut::stop() {
    if (!mdlMain::bgTimeOutDisplayed && now() - m_start >= kLimitMs) {
        mdlMain::MsgBox(true,
                        QStringLiteral("Die Abfrage benötigt länger wie 30 Sekunden. Mit \"ok\" "
                                       "wird die Abfrage beendet und Sie können die "
                                       "Filtereinstellungen ändern!"),
                        QStringLiteral("TimeOut"), QStringLiteral("KV-Horatally"));
        mdlMain::bgTimeOutDisplayed = true;
    }
    // Read after the box, so a flag set while it was open ends the fill in this same call.
    if (!mdlMain::bgTimeOutStop)
        return false;
    mdlMain::bgTimeOutDisplayed = false;
    return true;
}

void LogTimeOut::setClock(Clock source) {
    clockSource() = std::move(source);
}
