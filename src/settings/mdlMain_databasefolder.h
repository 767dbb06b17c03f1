#pragma once

#include <QString>

namespace mdlMain {

// The database folder chosen in the settings window for the next start, and the folder in use
// when it was chosen; both empty until a choice in this run.
extern QString sgOldDatabasePath;
extern QString sgNewDatabasePath;
// The quit moves the database from the folder in use into sgNewDatabasePath.
extern bool bgCopyDelteOldDatabase;

// At quit, once the connection is closed: the move when one is asked for. A move that fails, or
// is cut off, leaves everything in the folder in use and is told at the next start.
void MoveDatabaseAtQuit();

} // namespace mdlMain
