#pragma once

#include "fw/WriteProblems.h"

#include <QString>
#include <QStringList>

// File operations on database files that never leave a half-written file under a real name:
// every copy is written under a temporary name, checked, synced to the disk and then renamed into
// place, and the rename is synced with its folder.
namespace DatabaseFiles {

// Copies a consistent snapshot of the encrypted database file to target, compacted, through
// connections of its own; the committed state is copied while other connections go on.
// Raises fw::DatabaseError when the copy cannot be made; an older target then stays.
void snapshot(const QString& source, const QString& target, const QString& key);

// Replaces target by a byte copy of source; false (and target unchanged) when the copy failed.
bool replaceByCopy(const QString& source, const QString& target);

// Copies the bytes of source into the file target, flushed to the disk, with source's
// permissions, and checks that target holds the same bytes. No other file is written on the way
// (a killed copy leaves a cut target alone); false when it failed.
bool copyBytes(const QString& source, const QString& target);
// Copies the folder source as the new folder target, every file and subfolder (copyBytes); false
// when one failed, and what was made stays for the caller to remove.
bool copyTree(const QString& source, const QString& target);

// Copies source to temporary and checks the copy: the same bytes, and a database that opens with
// the key opens with it as a copy too and passes SQLite's integrity check. False (and no
// temporary left) when the copy or a check failed.
bool copyChecked(const QString& source, const QString& temporary, const QString& key);

// True when both name the same existing folder, however they are written.
bool sameFolder(const QString& first, const QString& second);

// True when the file is a database that opens with the key and reads its schema.
bool opensWithKey(const QString& file, const QString& key);

// Keeps the file that will be replaced beside itself as "<name> <word> <date> <time>.<suffix>",
// dated now, with "-<n>" added where that name is taken; a journal beside it goes with it.
// Returns the new path; empty when the file could not be renamed.
QString moveAside(const QString& file, const QString& word = QStringLiteral("unlesbar"));
// The files of a database folder: the project database and the plug-in database, each with the
// safety copy it keeps.
inline const QString kProjectsFile = QStringLiteral("HortalProjects.ht");
inline const QString kProjectsCopy = QStringLiteral("HortalProjects.backup");
inline const QString kPlugInsFile = QStringLiteral("PlugInDB.ht");
inline const QString kPlugInsCopy = QStringLiteral("PlugInDB.backup");

// What belongs to a database file beside itself, present or not: its rollback journal, its
// write-ahead log with the log's index, and the changes kept for it with their journal. Two files
// give theirs in the same order.
QStringList companions(const QString& file);

// True when both files exist and hold the same bytes.
bool sameContent(const QString& first, const QString& second);

// What a look into an existing database file finds before the program opens it.
enum class FileState {
    Tables,     // a database with tables
    NoTables,   // empty: 0 bytes, or a creation that was cut off
    Locked,     // another process holds it locked
    Unreadable, // not a database, or another key
};
FileState inspect(const QString& file, const QString& key);

// Why the program could not write a database file, or create one in a folder, as a German
// sentence for the user; empty when it can. A database also needs its folder writable for the
// journal written beside it.
QString writeProblem(const QString& fileOrFolder);

// Tells the user that the program cannot save file, for cause, and that the changes wait until
// it can, as a German message.
QString cannotSave(const QString& file, fw::WriteProblems::Cause cause);
// The first part of it: "KV-Horatally kann im Ordner „…“ nicht speichern: " and the reason, for a
// lock "KV-Horatally kann die Datei „…“ nicht speichern: " and whose lock it is.
QString notSavedIn(const QString& file, fw::WriteProblems::Cause cause);
// The end of it: when the program can save again, "wieder Platz frei ist".
QString savedAgainWhen(fw::WriteProblems::Cause cause);

// Renames a complete file over target; false when the rename failed.
bool moveIntoPlace(const QString& from, const QString& target);

// Removes a database file together with the journal beside it.
void removeWithJournal(const QString& file);

} // namespace DatabaseFiles
