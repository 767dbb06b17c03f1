#pragma once

#include <QString>

// The action log's share of the program's globals.
namespace mdlMain {

// The last selection of the action log as an SQL text with its values written in, from SELECT
// to the end of its ORDER BY; for reading and reuse, never for cutting apart.
extern QString sgActionLogSQL;
// Set when a fill of the main list has shown its time-out message.
extern bool bgTimeOutDisplayed;
// The list row of the last search hit.
extern int igLastPositionFound;

} // namespace mdlMain
