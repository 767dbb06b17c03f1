#pragma once

#include <QString>

// A database folder whose database and safety copy open under no key of this program: another
// user's database, or a damaged one. Nothing is written there unless the user asks for it.
namespace UnreadableDatabase {

enum class Choice {
    Back,     // to the folder of the last good start
    Standard, // to the default folder: its database, or a new one there
    New,      // a new database in its place; the old files are kept under dated names
    End,      // the start ends, nothing written
};

// The ways on from such a folder; an empty folder is not offered.
struct Ways {
    QString back;     // the folder of the last good start, where it is another one that exists
    QString standard; // the default folder, where there is no way back and it is another one
    bool standardHoldsDatabase = false;
    bool own = false; // the folder is that of the last good start: the database is the user's own
};

// Says so, naming the folder, and asks what to do, saying what each way does. New is offered
// only in the folder of the last good start, where the database is the user's own, damaged.
Choice ask(const QString& folder, const Ways& ways);

// Replaces the database of the folder by a new one; its file, its safety copy and its backup set
// are kept beside it under dated names, which a message names. False (after its message) when no
// new database could be made.
bool replaceByNew(const QString& folder);

} // namespace UnreadableDatabase
