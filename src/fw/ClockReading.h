#pragma once

#include <QDateTime>

namespace fw {

// The wall clock and the clock of the time that passes, read together. Where the wall clock moved
// on (or back) between two readings by clearly more than the time that passed, the computer slept
// between them, or the clock was set: the moments in between were never seen.
class ClockReading {
public:
    // More than a clock's drift and the jitter of two readings, less than any nap.
    static constexpr qint64 kJumpMs = 5000;

    ClockReading() = default;
    static ClockReading now();

    bool isValid() const { return m_moment.isValid(); }
    QDateTime moment() const { return m_moment; }
    // Whether the wall clock jumped between this reading and the later one; never for an invalid
    // reading.
    bool jumpedBefore(const ClockReading& later) const;

private:
    ClockReading(const QDateTime& moment, qint64 elapsedMs);

    QDateTime m_moment;
    qint64 m_elapsedMs = 0;
};

} // namespace fw
