#pragma once

#include "fw/Database.h"
#include "support/FullFolder.h"

#include <cstring>
#include <sqlcipher/sqlite3.h>

// Fills the disk the first time the connection begins to insert a booking, with a cache of a few
// pages, so that the inserts go into the file as those of a large change do and the one that meets
// the full disk fails. The connection is watched until this is destroyed.
class FillAtABooking {
public:
    FillAtABooking(fw::Database& db, const FullFolder& disk) : m_db(db), m_disk(disk) {
        m_db.execute("PRAGMA cache_size = 4");
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &FillAtABooking::trace, this);
    }
    ~FillAtABooking() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    FillAtABooking(const FillAtABooking&) = delete;
    FillAtABooking& operator=(const FillAtABooking&) = delete;

    bool filled() const { return m_filled; }

private:
    static int trace(unsigned, void* fill, void*, void* sql) {
        auto& at = *static_cast<FillAtABooking*>(fill);
        if (!at.m_filled &&
            std::strncmp(static_cast<const char*>(sql), "INSERT INTO T_SysActionLog (", 28) == 0) {
            at.m_filled = true;
            at.m_disk.fill();
        }
        return 0;
    }

    fw::Database& m_db;
    const FullFolder& m_disk;
    bool m_filled = false;
};
