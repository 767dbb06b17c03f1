#pragma once

#include <QString>

namespace mdlMain {

// The local version file "KVVersion.dat": in the program's folder when the database lives there,
// otherwise in the Preferences folder.
QString VersionFilePath();
// Removes a version file that names no version.
void DeleteVersionInfo();
// Fetches the version file from the maker's server; with no server set, nothing is requested.
// Only a whole answer replaces the local file; a failed request leaves it as it was and is not
// reported.
void GetVersionInfoFromKV();
// The value of the first line that begins with the key and "=" (letter case ignored); empty
// without the file or such a line.
QString GetVersionInfo(const QString& key);

} // namespace mdlMain
