#pragma once

#include "fw/Database.h"

namespace fw {

// A change of many rows that stands or falls as a whole, in a transaction of its own (see
// Database::beginBulkChange): commit() keeps it; leaving scope without commit() undoes it.
class BulkChange {
public:
    // Throws DatabaseError where the place does not allow the change to begin (see
    // Database::beginBulkChange).
    explicit BulkChange(Database& db,
                        Database::BulkPlace place = Database::BulkPlace::InFileOrMemory);
    ~BulkChange();
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

    // Throws DatabaseError when the file took no writes; the change is then given up.
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace fw
