#pragma once

class QString;

namespace fw {
class Database;
}

namespace KeyRule {

// The key for the next row of a table: its highest TKey plus one, 1 for an empty table.
// Keys are never reserved, so a deleted highest key is given out again.
double nextKey(fw::Database& db, const QString& table);

} // namespace KeyRule
