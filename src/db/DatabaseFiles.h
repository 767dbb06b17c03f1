#pragma once

#include <QString>

// File operations on database files that never leave a half-written file under a real name:
// every copy is written under a temporary name, checked and then renamed into place.
namespace DatabaseFiles {

// Copies a consistent snapshot of the encrypted database file to target, compacted, through
// connections of its own; the committed state is copied while other connections go on.
// Raises fw::DatabaseError when the copy cannot be made; an older target then stays.
void snapshot(const QString& source, const QString& target, const QString& key);

// Replaces target by a byte copy of source; false (and target unchanged) when the copy failed.
bool replaceByCopy(const QString& source, const QString& target);

// Replaces the folder target by a copy of the folder source with all its contents.
bool replaceFolderByCopy(const QString& source, const QString& target);

// True when the file is a database that opens with the key and reads its schema.
bool opensWithKey(const QString& file, const QString& key);

// Renames the file beside itself to "<name> unlesbar <date> <time>.<suffix>", so that a file
// that will be replaced is kept. Returns the new path; empty when the file could not be renamed.
QString moveAside(const QString& file);

// True when both files exist and hold the same bytes.
bool sameContent(const QString& first, const QString& second);

} // namespace DatabaseFiles
