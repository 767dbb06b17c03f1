#pragma once

#include "fw/StatementCache.h"

#include <QList>
#include <QString>
#include <utility>

namespace fw {

// Whether the statements since the last commit changed the database file: rows of its tables or
// its schema, not scratch tables alone, and not what a rollback to a savepoint took back.
class FileChanges {
public:
    // A statement ran; rows: how many rows it changed, where it changes rows.
    void ran(const QString& sql, StatementCache::Writes writes, int rows);
    bool any() const { return m_any; }
    // The transaction ended.
    void clear();

private:
    bool m_any = false;
    // Each savepoint open, with whether the file had changed when it began.
    QList<std::pair<QString, bool>> m_savepoints;
};

} // namespace fw
