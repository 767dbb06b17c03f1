/*
 * Ties the database's open bulk change to a scope, so that it ends either in commit() or in the
 * destructor's rollback.
 */
#include "fw/BulkChange.h"

#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Log.h"

namespace fw {

BulkChange::BulkChange(Database& db) : m_db(db) {
    m_db.beginBulkChange();
}

BulkChange::~BulkChange() {
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (const DatabaseError& error) {
        qCWarning(lcFw) << "a change of many rows could not be undone:" << error.what();
    }
}

void BulkChange::commit() {
    m_db.commit();
    // Not reached when the commit throws, so the destructor then still rolls back.
    m_done = true;
}

} // namespace fw
