#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <utility>

struct sqlite3_stmt;

namespace fw {

// The prepared statements of one connection, found by their SQL text. Once it holds its
// capacity, the statement used longest ago is finalized to make room. The cache owns its
// statements: clear() (or its end) finalizes them all, which must happen before the connection
// closes.
class StatementCache {
public:
    // How many statements it keeps at most.
    static constexpr int kCapacity = 128;

    // What a statement writes into the database file (not only into scratch tables), as the
    // engine said when it was prepared.
    enum class Writes { Nothing, Rows, Schema };
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        Writes writes = Writes::Nothing;
    };

    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement stored for sql, now the most recently used; its stmt is nullptr when there
    // is none.
    Prepared find(const QString& sql);
    // Stores a statement that was just prepared for sql.
    void insert(const QString& sql, const Prepared& prepared);
    void clear();
    int size() const { return int(m_index.size()); }

private:
    using Entry = std::pair<QString, Prepared>;
    std::list<Entry> m_order; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace fw
