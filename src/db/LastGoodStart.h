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
// the lines after it the lineage.
class LastGoodStart {
public:
    QString folder;          // empty: no good start is known
    DatabaseLineage lineage; // unknown where the file names the folder alone

    static LastGoodStart read();
    // Keeps the folder with the lineage of its open database db as far as it is committed; a
    // failure is logged.
    static void remember(const QString& folder, fw::Database& db);
    // Keeps the folder with the lineage as the last commit carried it, where that changes the
    // file; a failure is logged.
    static void keep(const QString& folder, const DatabaseLineage& lineage);
};
