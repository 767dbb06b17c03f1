#pragma once

#include "fw/UnwrittenChanges.h"

#include <QList>
#include <QString>

namespace fw {
class Database;
}

// What the start tells the user of changes that a former run kept for the database and that did
// not go into it: for each file how many changes, when they were kept, which data they touch
// (bookings by their projects, projects, settings ...), why they were not written and where the
// file lies; and that the database opened without them.
class KeptChangesReport {
public:
    // db: the database that opened, which names the projects of changed bookings.
    static QString message(const QString& databaseFile,
                           const QList<fw::UnwrittenChanges>& unwritten, fw::Database& db);
};
