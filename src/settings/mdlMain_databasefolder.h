#pragma once

#include <QString>

namespace mdlMain {

// The database folder chosen in the settings window for the next start, and the folder the
// window showed before that choice; both empty until a choice in this run.
extern QString sgOldDatabasePath;
extern QString sgNewDatabasePath;
// The quit moves the database from the folder in use into sgNewDatabasePath.
extern bool bgCopyDelteOldDatabase;

// At quit, once the connection is closed: the move when one is asked for. A move that fails
// leaves everything in the folder in use and is told at the next start.
void MoveDatabaseAtQuit();
// At start: tells the user of a move that failed at the last quit.
void ReportFailedDatabaseMove();

} // namespace mdlMain
