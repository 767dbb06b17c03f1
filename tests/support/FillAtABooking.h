#pragma once

#include "support/FullFolder.h"

#include <cstring>
#include <sqlcipher/sqlite3.h>

// Fills the disk the first time a connection traced with it begins to insert a booking:
// sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &FillAtABooking::trace, &fill).
struct FillAtABooking {
    const FullFolder* disk;
    bool filled = false;

    static int trace(unsigned, void* fill, void*, void* sql) {
        auto& at = *static_cast<FillAtABooking*>(fill);
        if (!at.filled &&
            std::strncmp(static_cast<const char*>(sql), "INSERT INTO T_SysActionLog (", 28) == 0) {
            at.filled = true;
            at.disk->fill();
        }
        return 0;
    }
};
