#pragma once

struct sqlite3;

namespace fw {

// Makes every commit of the connection reach the disk before it counts as done: beside the
// file's own sync, the folder is synced once the rollback journal is removed. Without that, a
// disk lost seconds after a commit can keep the journal's entry, and the next open rolls the
// commit back. Returns SQLite's result code.
int MakeCommitsDurable(sqlite3* db);

} // namespace fw
