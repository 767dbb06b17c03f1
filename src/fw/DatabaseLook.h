#pragma once

#include "fw/RecordSet.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace fw {

// A look into a database file as it lies, for a file that may be another user's: nothing is
// written into it or beside it, no journal rolled back and no lock taken.
class DatabaseLook {
public:
    enum class As {
        ItLies,
        // As the rollback of the journal beside it would leave it (see JournalState); the look
        // does not read where the journal's header does not.
        ItsJournalRestoresIt,
    };

    DatabaseLook(const QString& file, const QString& key, As as = As::ItLies);
    ~DatabaseLook();
    DatabaseLook(const DatabaseLook&) = delete;
    DatabaseLook& operator=(const DatabaseLook&) = delete;

    // Whether the file opened as a database under the key.
    bool reads() const { return m_db != nullptr; }
    // The rows of the query; raises DatabaseError where it fails or the file did not open.
    RecordSet select(const QString& sql, const QVariantList& params = {}) const;
    // What the file holds (see ContentDigest); raises DatabaseError where it cannot be read.
    QByteArray contentDigest() const;
    // Whether the file holds together as it lies: every page, table and index readable and in
    // agreement. A file that a write left halfway mostly does not.
    bool sound() const;

private:
    sqlite3* m_db = nullptr;
};

} // namespace fw
