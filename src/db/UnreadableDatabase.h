#pragma once

#include <QString>

// A database folder whose database and safety copy open under no key of this program: another
// user's database, or a damaged one. Nothing is written there unless the user asks for it.
namespace UnreadableDatabase {

enum class Choice {
    Back, // to the folder of the last good start
    New,  // a new database in its place; the old files are kept under dated names
    End,  // the start ends, nothing written
};

// Says so, naming the folder, and asks what to do. Back is offered when back names another
// folder that exists; New only in the folder of the last good start (own), where the database is
// the user's own, damaged.
Choice ask(const QString& folder, const QString& back, bool own);

// Replaces the database of the folder by a new one; its file, its safety copy and its backup set
// are kept beside it under dated names, which a message names. False (after its message) when no
// new database could be made.
bool replaceByNew(const QString& folder);

} // namespace UnreadableDatabase
