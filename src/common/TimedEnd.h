#pragma once

#include <QString>

class QDateTime;

// The end of a booking that the program times itself, and its length: the end text is the wall
// clock's, the length the time that passed between the two moments, whatever the clock did
// meanwhile.
struct TimedEnd {
    QString endTime;  // as stored: "02:01:41 Uhr"
    QString duration; // "hh:mm:ss"

    // Never before the start; a booking whose end lies on a later day ends at the last second of
    // its own day.
    static TimedEnd of(const QDateTime& start, const QDateTime& end);
    // The same for moments kept with their offsets from UTC, the end text in the clock that
    // showed them: the local one where it shows them at those offsets; else, after a move to
    // another time zone, the offsets themselves, a day's last second at the start's.
    static TimedEnd ofKept(const QDateTime& start, const QDateTime& end);
    // The length alone, as the control window counts it; none before the start.
    static QString lengthOf(const QDateTime& start, const QDateTime& end);
};
