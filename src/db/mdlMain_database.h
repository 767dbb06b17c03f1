#pragma once

#include <QString>
#include <memory>

namespace fw {
class Database;
}

namespace mdlMain {

// The one connection to the project database, used by every part of the program.
extern std::unique_ptr<fw::Database> gActiveProjectsDB;
// The folder that holds the program, ending with "/".
extern QString sgAppPath;
// The database folder, ending with "/"; the database file is this path + "HortalProjects.ht".
extern QString sgDatabasePath;

// The open connection; raises fw::DatabaseError when none is held.
fw::Database& ActiveConnection();
// Whether the project database is open (windows that outlive it read nothing then).
bool ProjectsDBOpen();

// "KVDB.ini", which names the database folder: the file beside the program when one lies there,
// else the one in the Preferences folder.
QString DatabaseFolderFile();
// Replaces "KVDB.ini" by one line naming folder (UTF-8), whole or not at all. Empty when it was
// written, else why not, as a German sentence.
QString WriteDatabaseFolderFile(const QString& folder);

// Finds the database folder and opens (or creates) the database there; true when it is ready.
// From then on the program holds that folder (FolderLock), shared, until ReleaseDatabaseFolder.
bool SetActualProjectsDB();
// At the quit, once everything is committed: the last good start keeps how far its database
// has come and that its session ended, so that a copy left behind is known as older even where
// that database is damaged. Where that cannot be kept and this start has not said so yet, why,
// as a German message for the user; else empty.
QString RememberDatabaseStand();
// At the quit, once the database is closed and a move made: the folder is free for a move.
void ReleaseDatabaseFolder();

} // namespace mdlMain
