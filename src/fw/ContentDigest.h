#pragma once

#include <QByteArray>

struct sqlite3;

namespace fw {

// What the database of a connection holds, as a short digest: the definitions of its tables and
// indexes, every row with its id and the counters of new ids, whatever the order of the rows or
// the pages that keep them; not the engine's statistics. Two files with the same digest hold the
// same data, however each was written (copied page by page, or put together by a rollback).
// Throws DatabaseError where a table cannot be read.
QByteArray ContentDigest(sqlite3* db);

} // namespace fw
