#pragma once

#include <QString>

namespace mdlMain {

// The SQL text of the last action-log query of the main view: it holds "FROM" and ends with an
// " ORDER BY" clause. Empty until the first query.
extern QString sgActionLogSQL;

} // namespace mdlMain
