#pragma once

#include "db/DatabaseLineage.h"

#include <QString>

namespace fw {
class Database;
}

// The last start whose database opened: its folder, the way back when a later start finds a
// database that does not open with the key, and how far that database had come, which tells an
// older copy of it from it when the database itself cannot be read. Kept in "KVDB-zuletzt.ini"
// of the preferences folder: its first line is the folder, as earlier versions wrote it alone,
// the lines after it the lineage, and the last line whether the session that went on from it
// ended at its quit. It is written when the database opens and at the quit only: a session that
// ended otherwise (a kill, a crash) leaves it open, and a copy is then never known to hold all
// of what that session committed. A file that does not end with that line (cut short, written by
// an earlier version) tells the folder alone.
class LastGoodStart {
public:
    QString folder;          // empty: no good start is known
    DatabaseLineage lineage; // unknown where the file names the folder alone

    static LastGoodStart read();
    // Keeps the folder with the lineage of its open database db as far as it is committed, as the
    // start of a session that has not ended (ended: as its quit). Empty, or why the file could
    // not be written (German; logged too).
    static QString remember(const QString& folder, fw::Database& db, bool ended);
};
