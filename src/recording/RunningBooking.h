#pragma once

#include <QDateTime>
#include <QString>

// The one booking that automatic recording keeps open: opened at a change of the front, closed at
// the next change, the pause, the idle stop or the hand-over. Recording closes this booking and
// no other, and only while its end is still empty in the action log.
class RunningBooking {
public:
    // Opens a booking of the project for the text at that moment, when the project records that
    // text: it records every program, or it lists this one (asked anew each time).
    static void openIfRecorded(const QString& project, const QString& text, const QDateTime& start);
    // Closes it at that moment, with the time that passed since its start (an end on a later day:
    // at the last second of its own day), and forgets it. Nothing is written when no booking runs
    // or its row was closed or removed meanwhile.
    static void close(const QDateTime& end);
    // The same at the first moment of its own day that the time of day ("23:59:59 Uhr") names.
    static void closeAt(const QString& endTime);
    static bool isRunning();
    // When the running booking started; invalid when none runs.
    static QDateTime start();
    static void forget();
};
