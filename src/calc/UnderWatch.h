#pragma once

#include "calc/Log.h"
#include "fw/Cursor.h"
#include "log/LogQuery.h"

// Runs a rewrite of many activities under the watch cursor. A main-list filter that cannot be
// read ends it, logged: the refill that follows tells the user. Any other failure goes on to the
// caller, with the arrow back.
template <typename Work> void UnderWatch(const char* what, Work work) {
    fw::Cursor::setWatch();
    try {
        work();
    } catch (const LogQueryError& error) {
        qCWarning(lcCalc) << what << "stopped:" << error.message();
    } catch (...) {
        fw::Cursor::setArrow();
        throw;
    }
    fw::Cursor::setArrow();
}
