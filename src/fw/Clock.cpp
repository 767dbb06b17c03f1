#include "fw/Clock.h"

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

void Clock::setSource(Source s) {
    source() = std::move(s);
}

} // namespace fw
