#pragma once

#include <QDateTime>
#include <QString>

// The one booking that automatic recording keeps open: opened at a change of the front, closed at
// the next change, the pause, the idle stop or the hand-over. Recording closes this booking and
// no other, and only while its end is still empty in the action log. It runs only as long as
// recording sees it: after the computer slept (or the clock was set) it ends at the last moment
// recording looked at it, and the time it did not see is never booked.
class RunningBooking {
public:
    // Opens a booking of the project for the text at that moment, when the project records that
    // text: it records every program, or it lists this one (asked anew each time).
    static void openIfRecorded(const QString& project, const QString& text, const QDateTime& start);
    // Closes it at that moment, with the time that passed since its start (an end on a later day:
    // at the last second of its own day; after a jump of the clock: at the last look before it),
    // and forgets it. Nothing is written when no booking runs or its row was closed or removed
    // meanwhile.
    static void close(const QDateTime& end);
    // The same at the first moment of its own day that the time of day ("23:59:59 Uhr") names.
    static void closeAt(const QString& endTime);
    // Recording looks at the booking: where the clock jumped since the last look, the booking
    // closes at that look and this gives true.
    static bool closeIfClockJumped();
    // The last moment the booking is known to have run: now, or after a jump of the clock that
    // recording has not yet looked at, the last look.
    static QDateTime lastMoment();
    static bool isRunning();
    // When the running booking started; invalid when none runs.
    static QDateTime start();
    static void forget();
};
