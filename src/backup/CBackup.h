#pragma once

#include "fw/WriteProblems.h"

#include <QString>
#include <QStringList>
#include <optional>

class BackupManifest;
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
    // leaves the old set whole; their list (BackupManifest) replaces the old one first, so that a
    // set cut off while its files are replaced is refused by a restore. allOptions writes the
    // backup settings too (never the access password). Raises BackupError or fw::DatabaseError.
    void Backup(bool allOptions);
    // Empties each table whose file the folder holds and refills it from the file (a table whose
    // file a set of an earlier version lacks stays empty): the bookings renumbered 1, 2, 3 ... in
    // their order, the access password and the backup settings kept as they are, the step that can
    // be undone emptied. The open work is committed first; the restore is one step of the database,
    // committed when the whole set is in. False when a file cannot be taken: the database stays as
    // it was and sProblem names the place, or eNotWritten says why the database took no writes
    // (also when the open work could not be written and waits in memory: it goes on waiting).
    // Raises nothing.
    bool Recover();
    // After a failed restore: where it failed, "Datei: Projects.csv, Zeile: 3".
    QString sProblem;
    // After a failed restore: the program is asked to end and stopped it.
    bool bStopped = false;
    // After a failed restore: why the database file took no writes; the set is not at fault.
    std::optional<fw::WriteProblems::Cause> eNotWritten;

    // True when the folder holds every file of a set of this or an older program version (a set
    // of an earlier version lacks the files it did not know).
    bool CheckBackupFolder();
    // True when the folder's set was written by this or an older program version.
    bool CheckVersion();
    // Why this version cannot restore the set by its version stamp, as a German sentence: the
    // stamp is missing, empty or unreadable, or its first line holds no version (naming the
    // file), or a later version wrote the set (naming both versions); empty when this or an
    // earlier version wrote it.
    QString VersionProblem() const;
    // The first file a set cannot lack that the folder does not hold, as a German sentence
    // naming it; empty when none is missing.
    QString MissingFile() const;
    // Keeps the set in the folder (with its list), when it is complete, in a new version folder
    // and removes the oldest version folders beyond five. Failures are logged; the backup goes
    // on.
    void CopyBackupFiles();

private:
    void recoverFile(int index, const QString& item);
    void writeFile(int index, bool allOptions, BackupManifest& manifest);
    void moveSetIntoPlace();
    // After a failed replacement: the placed files (newest first) back as the version folder
    // keeps them.
    void restoreEarlierSet(const QStringList& placed);
    // The file from under the name to as well (a second name, else a copy).
    static bool keepFile(const QString& from, const QString& to);
    void removeTemporaryFiles();
    // The folder's items matched to the set's names regardless of case: the name an item of
    // the set has in the folder, empty where it is missing.
    QStringList itemsOfTheSet() const;

    // The version folder this run kept the earlier set in; empty when it kept none.
    QString m_keptIn;
};
