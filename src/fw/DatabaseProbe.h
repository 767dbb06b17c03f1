#pragma once

#include <QString>

namespace fw {

// Whether the file is a database that reads with key, looked at as it lies: nothing is written
// into it or beside it, no journal rolled back and no lock taken. For a file that may be another
// user's.
bool readsWithKey(const QString& file, const QString& key);

} // namespace fw
