#include "fw/StatementCache.h"

#include <sqlcipher/sqlite3.h>

namespace fw {

StatementCache::Prepared StatementCache::find(const QString& sql) {
    const auto it = m_index.constFind(sql);
    if (it == m_index.constEnd())
        return {};
    m_order.splice(m_order.begin(), m_order, it.value());
    return it.value()->second;
}

void StatementCache::insert(const QString& sql, const Prepared& prepared) {
    while (int(m_order.size()) >= kCapacity) {
        sqlite3_finalize(m_order.back().second.stmt);
        m_index.remove(m_order.back().first);
        m_order.pop_back();
    }
    m_order.emplace_front(sql, prepared);
    m_index.insert(sql, m_order.begin());
}

void StatementCache::clear() {
    for (const Entry& entry : m_order)
        sqlite3_finalize(entry.second.stmt);
    m_order.clear();
    m_index.clear();
}

} // namespace fw
