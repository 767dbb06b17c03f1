#include "fw/Clock.h"

#include <QFileInfo>
#include <ctime>

namespace fw {
namespace {
Clock::Source& source() {
    static Clock::Source instance;
    return instance;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::keepZone() {
    const char* const zoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QLatin1String(zoneFile)))
        return;
    qputenv("TZ", QByteArray(":") + zoneFile);
    tzset();
}

void Clock::setSource(Source s) {
    source() = std::move(s);
}

} // namespace fw
