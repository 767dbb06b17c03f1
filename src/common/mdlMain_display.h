#pragma once

#include <QString>

// The display forms of dates and times and the stop flag of a long query, held for the whole run.
namespace mdlMain {

// One of "30.05.2003", "30. Mai 2003", "Di, 30. Mai 2003", "Dienstag, 30. Mai 2003".
inline QString sgDateFormat = QStringLiteral("30.05.2003");
// One of "hh:mm:ss", "hh:mm", "mm:ss", "Industriestunden".
inline QString sgTimeFormat = QStringLiteral("hh:mm:ss");
// Set when the user stops a query of the action log that ran too long.
inline bool bgTimeOutStop = false;

} // namespace mdlMain
