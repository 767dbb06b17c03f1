#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace fw {

class Database;

// While it lives, the connection prepares only statements that read one table and call no
// function but the named ones; the engine refuses every other statement (another table, a
// change, a pragma, an attached file) as it refuses a broken one, with DatabaseError. For SQL
// that is built from outside input. A statement the connection prepared before the scope began
// is not checked again.
class TableReadScope {
public:
    TableReadScope(Database& db, QString table, QStringList functions = {});
    ~TableReadScope();
    TableReadScope(const TableReadScope&) = delete;
    TableReadScope& operator=(const TableReadScope&) = delete;

private:
    static int authorize(void* scope, int action, const char* first, const char* second,
                         const char* database, const char* trigger);
    bool allows(int action, const char* first, const char* second) const;

    sqlite3* m_db;
    QString m_table;
    QStringList m_functions;
};

} // namespace fw
