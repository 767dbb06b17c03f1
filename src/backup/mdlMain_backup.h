#pragma once

#include <QString>

namespace mdlMain {

// True while a CSV backup is written or restored.
extern bool bgRecover;
// True once a restore was stopped because the program is asked to end: the set it was to restore
// stays the backup folder's current one, which no backup at that quit may replace.
extern bool bgRecoverStopped;

// Writes the CSV backup of all tables into the folder (empty: the folder of the option
// "BackupPath"); the set it replaces is kept in a version folder. A missing folder is named to
// the user with showMessage; a failed backup too, and is logged either way. allOptions writes the
// backup settings as well.
void StartBackup(const QString& folder, bool showMessage, bool allOptions);

// Restores every table from the CSV backup in the folder (empty: the folder of the option
// "BackupPath") and shows the windows of the restored data. A missing folder is named to the
// user; a set that fails the check or the restore too, unless silent: the database and the
// windows then stay as they were.
void StartRecover(const QString& folder, bool silent);

} // namespace mdlMain
