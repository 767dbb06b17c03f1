#pragma once

#include <QString>

namespace mdlMain {

// The local version file "KVVersion.dat": in the program's folder when the database lives there,
// otherwise in the Preferences folder.
QString VersionFilePath();
// Removes a version file that names no version.
void DeleteVersionInfo();
// Fetches the version file from the maker's server (the setting KVHT_SERVER); with no server set,
// nothing is requested. A failed request is not reported.
void GetVersionInfoFromKV();
// The value of the first line that holds the key (letter case ignored); empty without the file.
QString GetVersionInfo(const QString& key);

} // namespace mdlMain
