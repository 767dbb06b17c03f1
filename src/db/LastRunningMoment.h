#pragma once

#include <QDateTime>

namespace fw {
class Database;
}

// The last moment the program is known to have run, and the start of the booking that runs then,
// kept in the global options and committed with it. A booking that a crash left running ends
// there at the next start: the time the program was not running is never booked. Both are kept
// with their offset from UTC: on the night the clock is set back, a time of day alone names two
// moments.
class LastRunningMoment {
public:
    // Stores the moment the running booking is known to have run until and its start when db is
    // the project database's connection; a failure is logged and leaves the commit alone.
    static void keep(fw::Database& db, const QDateTime& moment, const QDateTime& runningStart);
    // The stored moment; invalid when none was stored.
    static QDateTime load();
    // The start of the booking that ran at that moment; invalid when none was stored.
    static QDateTime loadRunningStart();
};
