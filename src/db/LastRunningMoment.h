#pragma once

#include <QDateTime>

namespace fw {
class Database;
}

// The last moment the program is known to have run, kept beside the running booking in the
// global options and committed with it. A booking that a crash left running ends there at the
// next start: the time the program was not running is never booked.
class LastRunningMoment {
public:
    // Stores the clock's moment when db is the project database's connection; a failure is
    // logged and leaves the commit alone.
    static void keep(fw::Database& db);
    // The stored moment; invalid when none was stored.
    static QDateTime load();
};
