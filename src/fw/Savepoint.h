#pragma once

#include <QString>

namespace fw {

class Database;

// One operation's changes inside the connection's open transaction. Until release() the changes
// made since construction are undone when the savepoint leaves scope (an exception, an early
// return): a refused operation leaves the database exactly as before.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the changes; they wait for the connection's next commit like any other.
    void release();

private:
    Database& m_db;
    QString m_name;
    bool m_done = false;
};

} // namespace fw
