#include "fw/TableReadScope.h"

#include "fw/Database.h"

#include <sqlcipher/sqlite3.h>
#include <utility>

namespace fw {

TableReadScope::TableReadScope(Database& db, QString table, QStringList functions)
    : m_db(db.handle()), m_table(std::move(table)), m_functions(std::move(functions)) {
    if (m_db)
        sqlite3_set_authorizer(m_db, &TableReadScope::authorize, this);
}

TableReadScope::~TableReadScope() {
    if (m_db)
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int TableReadScope::authorize(void* scope, int action, const char* first, const char* second,
                              const char*, const char*) {
    return static_cast<const TableReadScope*>(scope)->allows(action, first, second) ? SQLITE_OK
                                                                                    : SQLITE_DENY;
}

bool TableReadScope::allows(int action, const char* first, const char* second) const {
    switch (action) {
    case SQLITE_SELECT:
        return true;
    case SQLITE_READ: // first: the table
        return first && m_table.compare(QString::fromUtf8(first), Qt::CaseInsensitive) == 0;
    case SQLITE_FUNCTION: // second: the function's name
        return second && m_functions.contains(QString::fromUtf8(second), Qt::CaseInsensitive);
    default:
        return false;
    }
}

} // namespace fw
