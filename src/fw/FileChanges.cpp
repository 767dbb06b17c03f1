#include "fw/FileChanges.h"

#include <QStringList>

namespace fw {
namespace {

// The words of a statement, in upper case.
QStringList wordsOf(const QString& sql) {
    return sql.simplified().toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The savepoint a statement names after its leading words ("SAVEPOINT", "RELEASE [SAVEPOINT]",
// "ROLLBACK TO [SAVEPOINT]").
QString savepointAfter(const QStringList& words, qsizetype lead) {
    if (words.value(lead) == QLatin1String("SAVEPOINT"))
        ++lead;
    return words.value(lead);
}

} // namespace

void FileChanges::ran(const QString& sql, StatementCache::Writes writes, int rows) {
    // Savepoint commands write nothing themselves: only they need their words read.
    if (writes != StatementCache::Writes::Nothing) {
        m_any = m_any || writes == StatementCache::Writes::Schema || rows > 0;
        return;
    }
    const QStringList words = wordsOf(sql);
    const QString first = words.value(0);
    if (first == QLatin1String("SAVEPOINT")) {
        m_savepoints.append({words.value(1), m_any});
        return;
    }
    const bool release = first == QLatin1String("RELEASE");
    const bool rollbackTo = first == QLatin1String("ROLLBACK") && words.value(1) == "TO";
    if (release || rollbackTo) {
        const QString name = savepointAfter(words, release ? 1 : 2);
        for (qsizetype i = m_savepoints.size() - 1; i >= 0; --i) {
            if (m_savepoints[i].first != name)
                continue;
            if (rollbackTo)
                m_any = m_savepoints[i].second;
            // A rollback to it keeps the savepoint open, a release ends it.
            m_savepoints.resize(rollbackTo ? i + 1 : i);
            break;
        }
    }
}

void FileChanges::clear() {
    m_any = false;
    m_savepoints.clear();
}

} // namespace fw
