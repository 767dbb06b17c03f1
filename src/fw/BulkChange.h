#pragma once

namespace fw {

class Database;

// A change of many rows that stands or falls as a whole, in a transaction of its own (see
// Database::beginBulkChange): commit() keeps it; leaving scope without commit() undoes it.
class BulkChange {
public:
    // Throws DatabaseError while changes wait in memory (see Database::beginBulkChange).
    explicit BulkChange(Database& db);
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
