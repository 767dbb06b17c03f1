/*
 * Compares how far the two clocks moved between a pair of readings to find jumps.
 */
#include "fw/ClockReading.h"

#include "fw/Clock.h"

#include <cstdlib>

namespace fw {

ClockReading::ClockReading(const QDateTime& moment, qint64 elapsedMs)
    : m_moment(moment), m_elapsedMs(elapsedMs) {}

ClockReading ClockReading::now() {
    return {Clock::now(), Clock::elapsedMs()};
}

bool ClockReading::jumpedBefore(const ClockReading& later) const {
    if (!isValid() || !later.isValid())
        return false;
    const qint64 onTheWall = later.m_moment.toMSecsSinceEpoch() - m_moment.toMSecsSinceEpoch();
    const qint64 passed = later.m_elapsedMs - m_elapsedMs;
    // A wall clock 60000 ms on after 2000 ms passed differs by 58000: a jump. Exactly 5000 is
    // none.
    return std::llabs(onTheWall - passed) > kJumpMs;
}

} // namespace fw
