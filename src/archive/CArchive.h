#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The archive of projects and project sets: five tables beside the live ones that hold what the
// user took out of the navigator, until it is restored or deleted for good. This class is the
// only code that reads or writes them. A caller makes a new object for each use; it works on the
// global connection and never commits.
//
// A move either happens whole or not at all: each runs in a savepoint of its own, and a refused
// statement undoes all of it (copies, dictionary counters, deletions) before the error goes on to
// the caller as fw::DatabaseError. A move ends the chain of undo steps: Ctrl+Z then undoes
// nothing, as after a start.
class CArchive {
public:
    // The entries of GetAvailableObjectsInArchive from index 1 on, in step: projects first, then
    // sets; index 0 holds an empty name and false.
    QStringList sObjectNames{QString()};
    QList<bool> bProjectSets{false};

    // Moves the project (a non-empty project name) with its bookings, program prices and options,
    // or else the set's membership rows, into the archive; the set's members stay live. False
    // when the project belongs to a set or does not exist: then nothing has changed.
    bool AddToArchive(const QString& project, const QString& projectSet);
    // Appends the archived projects, then the archived sets, each once.
    void GetAvailableObjectsInArchive();
    // Moves the archived project (a non-empty project name), or else the archived set, back into
    // the live tables under new keys. False when nothing of that name and kind is archived.
    bool AddFromArchive(const QString& project, const QString& projectSet);
    // Deletes the archived project (a non-empty project name) with its rows, or else the archived
    // set, for good.
    void DeleteFromArchive(const QString& project, const QString& projectSet);
    // Whether a project (or a set) of that name is archived.
    static bool IsInArchive(const QString& name, bool projectSet);

    static QString CastToDB(const QString& text);
    static QString CastFromDB(const QString& stored);

private:
    static double GetNewTKey(const QString& table);
};
