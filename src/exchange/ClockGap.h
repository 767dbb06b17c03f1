#pragma once

#include <QTimeZone>
#include <QtGlobal>

#include <functional>
#include <optional>

class QDate;
class QDateTime;
class QTime;

namespace ClockGap {

// The moment (seconds since the epoch) at which a clock shows a wall time, the wall time given as
// the moment at which UTC shows it. offsetAt gives the clock's offset from UTC at a moment, near
// one it has around then. A wall time the clock skips as it is set forward is read with the offset
// before the skip, as calendar programs read it: 02:30 on the night Berlin's clock goes from 02:00
// to 03:00 is the moment it shows 03:30.
qint64 momentShowing(qint64 wall, int near, const std::function<int(qint64)>& offsetAt);

// The moment at which the clock of zone (none: the desktop's) shows date and time, on that clock;
// a time the clock skips as it is set forward is read with the offset before the skip.
QDateTime shownOn(const QDate& date, const QTime& time,
                  const std::optional<QTimeZone>& zone = std::nullopt);

} // namespace ClockGap
