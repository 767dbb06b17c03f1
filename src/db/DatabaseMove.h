#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The move of the database at quit into another folder, which may hold another user's report
// files: whole or not at all, whatever moment it is stopped at. It writes only under names that
// are free and never renames, replaces or removes a file it did not make. A folder that holds a
// database, or a report file of ours with other bytes, is no target for a move (blockers).
//
// Before anything changes in the target folder, the move writes its plan there (kPlanFile): the
// folders it creates and every file it makes, with the size and the SHA-256 checksum of the
// bytes each must have; each new text of the plan is written beside it under the move's mark
// ("<plan>.<mark>") and then takes its name. Each file is first copied under a staged name
// ("<name>.<mark>.kvhtmove") and checked, then takes its free name. The plan's state tells how far
// the move got: copying (only staged copies may exist), placing (staged copies take their names),
// whole (every file placed), undoing (the move is being taken back). Every start settles a plan it
// finds in its database folder before the database opens: a plan that is not whole is undone, a
// whole one finished; the mover's own start settles the plan its note names, whichever folder it
// opens. A start removes only what the plan proves is the move's own: a staged copy by its mark, a
// new text of the plan by its mark or by holding a plan of the move (or a first plan, which nothing
// followed), a placed file only where its bytes are the planned ones, a created folder only when
// empty. A plan it cannot read, or a file it cannot prove, changes nothing and is told to the
// user.
namespace DatabaseMove {

// The plan's file in the target folder.
inline constexpr char kPlanFile[] = "KV-Horatally Umzug.kvhtplan";

// The quit's move of the database files and the report folder of source into target (both
// ending with "/"); source keeps its files. True once the move is whole and "KVDB.ini" names
// target; false when it was not made, and then target is as it was. A folder that a running
// program holds (FolderLock) is not moved into; the next start says so.
bool run(const QString& source, const QString& target, const QString& mark);

// What in target stops a move of source there, as paths relative to target: the database files
// with what belongs to them (journal, write-ahead log, waiting changes), and report files of the
// names of ours with other bytes. Empty when the move can go there.
QStringList blockers(const QString& source, const QString& target);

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
// What the settling found in the folder that the user must hear, as German messages; emptied.
QStringList takeReports();
// What the start tells of each noted move that did not arrive, once it knows where it goes on:
// opened is the folder whose database it opened, empty when it opens none; emptied.
QStringList takeNoteReports(const QString& opened);

// For tests: consulted before each step of a move, its undoing and its finishing, counted from 1
// for each move. Fail lets that step fail; Kill ends the move there as a killed program would,
// leaving every file as it is.
enum class Stop { Go, Fail, Kill };
void setInterruption(std::function<Stop(int step)> interruption);

} // namespace DatabaseMove
