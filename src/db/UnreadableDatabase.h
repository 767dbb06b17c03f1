#pragma once

#include <QString>

// A database folder whose database and safety copy open under no key of this program: another
// user's database, or a damaged one. Nothing is written there unless the user asks for it.
namespace UnreadableDatabase {

// What the start found in such a folder, as German sentences that begin its question.
QString problem(const QString& folder);

// What becomes of the backup set in the folder of a database that is replaced.
enum class BackupSet {
    KeptAside,   // under a dated name, as the file and its safety copy
    LeftInPlace, // where "Recover" finds it: the database it belongs to is gone
};

// Replaces the database of the folder by a new one; its file and its safety copy (and the backup
// set, as asked) are kept beside it under dated names with word ("HortalProjects unlesbar
// <date>.ht"), which a message names. False (after its message) when no new database could be
// made.
bool replaceByNew(const QString& folder, const QString& word = QStringLiteral("unlesbar"),
                  BackupSet backupSet = BackupSet::KeptAside);

} // namespace UnreadableDatabase
