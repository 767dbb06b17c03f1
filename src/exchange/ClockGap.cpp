#include "exchange/ClockGap.h"

#include <algorithm>

namespace ClockGap {

qint64 momentShowing(qint64 wall, int near, const std::function<int(qint64)>& offsetAt) {
    const int there = offsetAt(wall - near);
    if (there == near)
        return wall - near;
    if (offsetAt(wall - there) == there)
        return wall - there;
    // Neither offset shows the wall time: the clock skips it, going from the smaller to the larger.
    return wall - std::min(near, there);
}

} // namespace ClockGap
