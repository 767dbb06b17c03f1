#pragma once

#include <QString>

namespace mdlMain {

// True while a CSV backup is written or restored.
extern bool bgRecover;

// Writes the CSV backup of all tables into the folder (empty: the folder of the option
// "BackupPath"). The CSV backup is not part of the program yet: nothing is written.
void StartBackup(const QString& folder, bool showMessage, bool allOptions);

} // namespace mdlMain
