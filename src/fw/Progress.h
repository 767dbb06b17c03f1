#pragma once

#include <QtGlobal>

#include <functional>

namespace fw {

// Hears how far a long task has come, done of total steps; its false asks the task to stop.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

// How often a task that reads a text piece by piece lets its progress be heard: at least once in
// this many bytes or characters.
constexpr qsizetype kProgressPiece = 64 * 1024;

// The part'th of parts consecutive parts of a task, each heard by whole as an equal share of it.
// Empty when whole is.
inline Progress partOf(const Progress& whole, int part, int parts) {
    if (!whole)
        return {};
    constexpr qsizetype kShare = 1000;
    return [whole, part, parts](qsizetype done, qsizetype total) {
        const qsizetype within = total > 0 ? qMin(done, total) * kShare / total : 0;
        return whole(part * kShare + within, parts * kShare);
    };
}

// goOn, noting in stopped whether it asked the task to stop. Empty when goOn is.
inline Progress noting(const Progress& goOn, bool& stopped) {
    if (!goOn)
        return {};
    return [goOn, &stopped](qsizetype done, qsizetype total) {
        stopped = !goOn(done, total);
        return !stopped;
    };
}

} // namespace fw
