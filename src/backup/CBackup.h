#pragma once

#include <QString>
#include <QStringList>

namespace fw {
class Database;
}

// One run of a backup into a backup folder. The set of files already in the folder is kept in a
// time-stamped version folder ("KVHT2009.03.05 14.07.09KVHT") before the new set replaces it;
// the five newest version folders are kept.
class CBackup {
public:
    // The backup folder's absolute path, ending with "/".
    QString oBackupFolder;
    fw::Database* oRealDB = nullptr;

    // Writes the set of all tables into the backup folder. The new files are written under
    // temporary names and replace the old set only when all of them are complete, so a failure
    // leaves the old set whole. allOptions writes the backup settings too (never the access
    // password). Raises BackupError or fw::DatabaseError.
    void Backup(bool allOptions);
    // True when the folder holds every file of a set of this or an older program version.
    bool CheckBackupFolder();
    // Keeps the set in the folder, when it is complete, in a new version folder and removes the
    // oldest version folders beyond five. Failures are logged; the backup goes on.
    void CopyBackupFiles();

private:
    bool CheckVersion();
    void writeFile(int index, bool allOptions);
    void moveSetIntoPlace();
    void removeTemporaryFiles();
    // The folder's items matched to the set's names regardless of case: the name an item of
    // the set has in the folder, empty where it is missing.
    QStringList itemsOfTheSet() const;
};
