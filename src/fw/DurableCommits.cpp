/*
 * Raises the sync level of one connection; the file doesn't store it.
 */
#include "fw/DurableCommits.h"

#include <sqlcipher/sqlite3.h>

namespace fw {

int MakeCommitsDurable(sqlite3* db) {
    return sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);
}

} // namespace fw
