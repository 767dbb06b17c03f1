/*
 * Answers what time it is, and how much has passed, from a replaceable pair of sources shared by
 * the whole program; without them it reads the system clocks.
 */
#include "fw/Clock.h"

#include <QFileInfo>
#include <chrono>
#include <ctime>

namespace fw {
namespace {

struct Sources {
    Clock::Source wall;
    Clock::ElapsedSource elapsed;
};

Sources& sources() {
    static Sources instance;
    return instance;
}

} // namespace

QDateTime Clock::now() {
    return sources().wall ? sources().wall() : QDateTime::currentDateTime();
}

qint64 Clock::elapsedMs() {
    const Sources& given = sources();
    if (given.elapsed)
        return given.elapsed();
    // With a wall source alone, moving it on by 90 seconds also makes 90000 ms pass here.
    return given.wall ? given.wall().toMSecsSinceEpoch() : systemElapsedMs();
}

qint64 Clock::systemElapsedMs() {
    // steady_clock is CLOCK_MONOTONIC on Linux: it does not count the time the system sleeps.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Clock::keepZone() {
    const char* const zoneFile = "/etc/localtime";
    // A TZ that is set, even to an empty value, is left alone.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QLatin1String(zoneFile)))
        return;
    qputenv("TZ", QByteArray(":") + zoneFile);
    tzset();
}

void Clock::setSource(Source wall, ElapsedSource elapsed) {
    // Both are replaced together: leaving out the elapsed source also removes an earlier one.
    sources() = Sources{std::move(wall), std::move(elapsed)};
}

} // namespace fw
