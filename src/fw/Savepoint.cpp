#include "fw/Savepoint.h"

#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Log.h"

#include <atomic>

namespace fw {
namespace {

QString newName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("kvht_%1").arg(++counter);
}

} // namespace

Savepoint::Savepoint(Database& db) : m_db(db), m_name(newName()) {
    m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint() {
    if (m_done)
        return;
    try {
        m_db.execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_db.execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DatabaseError& error) {
        qCWarning(lcFw) << "savepoint" << m_name << "could not be undone:" << error.what();
    }
}

void Savepoint::release() {
    // Released or undone once: a release that fails is not followed by an undo.
    m_done = true;
    m_db.execute(QStringLiteral("RELEASE ") + m_name);
}

} // namespace fw
