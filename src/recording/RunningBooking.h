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
    // Closes it at the end time (the stored time text), with the duration when one is given, and
    // forgets it. Nothing is written when no booking runs or its row was closed or removed
    // meanwhile.
    static void close(const QString& endTime, const QString& duration = {});
    static bool isRunning();
    // When the running booking started; invalid when none runs.
    static QDateTime start();
    static void forget();
};
