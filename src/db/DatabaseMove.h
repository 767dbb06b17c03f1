#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The move of the database at quit into another folder, which may hold another user's database
// and report folder: whole or not at all for both folders, whatever moment it is stopped at.
//
// Before anything changes in the target folder, the move writes its plan there (kPlanFile): the
// copies it makes there under staged names ("<name>.<mark>.kvhtmove"), the files of the folder it
// renames to kept names ("… ersetzt <date> <time>…") and the staged copies that then take their
// names. The plan's state tells how far the move got: Copying (only staged copies may exist),
// Renaming (each rename can be seen: a kept name exists once its file was renamed, a staged copy
// is gone once it took its name), Whole (every rename done). Every start settles a plan it finds
// in its database folder before the database opens: a plan that is not whole is undone (every
// renamed file back under its own name, every staged copy removed), a whole one is finished. The
// mover's own start settles the plan its note names, whichever folder it opens.
namespace DatabaseMove {

// The plan's file in the target folder.
inline constexpr char kPlanFile[] = "KV-Horatally Umzug.kvhtplan";

// The quit's move of the database files and the report folder of source into target (both
// ending with "/"); source keeps its files. True once the move is whole and "KVDB.ini" names
// target; false when it was not made, and then target is as it was. A folder that a running
// program holds (FolderLock) is not moved into; the next start says so.
bool run(const QString& source, const QString& target, const QString& mark);

// The sentences of the question before a move from source into target: which database and report
// files of target are kept under which names, and with which counters the templates count
// afterwards; empty when the move replaces nothing there.
QString question(const QString& source, const QString& target);

// The note of the move under way, written before its first step and dropped after its last: the
// target, the mark of its staged copies and the folder it moves from. It lies in the preferences
// folder or, where that takes no file, in source.
void noteMove(const QString& source, const QString& target, const QString& mark);
void dropNote(const QString& source);

// At start, before the database folder is located: settles the move the note in the preferences
// folder names (undone, or finished with "KVDB.ini" naming its target).
void settleNotedMove();
// At start, once the database folder is known and held, before its database opens: settles the
// move noted in that folder, and a plan found in it (another user's move into this folder) where
// no other running program holds the folder.
void settleFolder(const QString& folder);
// What the settling found that the user must hear, as German messages; emptied.
QStringList takeReports();

// For tests: consulted before each step of a move, its undoing and its finishing, counted from 1
// for each move. Fail lets that step fail; Kill ends the move there as a killed program would,
// leaving every file as it is.
enum class Stop { Go, Fail, Kill };
void setInterruption(std::function<Stop(int step)> interruption);

} // namespace DatabaseMove
