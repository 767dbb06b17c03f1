#pragma once

#include "fw/CommitState.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fw {
class Database;
class DatabaseLook;
} // namespace fw

// What tells copies of one database apart by what they hold, kept in the database itself: an
// identity given once (at its creation, or at its first start with this version), the number of
// its commits that changed something with the moment of the last one, and its lines. A line
// begins where the database goes on in another folder than its last line's (a move leaves a
// copy behind) or from another state than the last good start left it in (a copy put back), so
// that two copies that went on apart never share the line of a commit.
class DatabaseLineage {
public:
    struct Line {
        qint64 firstCommit = 0;
        QString mark;
        QString folder; // where it began; not kept outside the database
    };

    QString identity; // empty: unknown, no start of this version has opened it
    qint64 commits = 0;
    // The number of the last commit that changed the user's data, not only what the program keeps
    // for itself; where a database or a file of an earlier version does not tell it, every commit
    // may have.
    qint64 dataCommit = 0;
    QDateTime lastCommit;
    QList<Line> lines; // in the order of their first commit
    // Kept by a start whose session did not end at its quit (a kill, a crash): the database may
    // have gone on from here by commits that nothing outside it knows of.
    bool unfinished = false;

    bool known() const { return !identity.isEmpty(); }
    // The mark of the line that the commit of that number belongs to; empty before the first.
    QString lineAt(qint64 commit) const;
    // As the last commit left it: without a line that this start began and no commit carried yet.
    DatabaseLineage carried() const;

    // What the open connection holds, its changes not yet committed too (where they change the
    // user's data, the next commit is the last to change them); unknown where it holds none or
    // cannot be read (logged).
    static DatabaseLineage of(fw::Database& db);
    // What the database file holds, looked at without writing anything (it may be another
    // user's); nullopt where it does not open with this program's key.
    static std::optional<DatabaseLineage> inFile(const QString& file);
    // What a look into a file holds; raises fw::DatabaseError where it cannot be read.
    static DatabaseLineage readFrom(const fw::DatabaseLook& look);

    // The tables and the identity of a new database.
    static void create(fw::Database& db);
    // At every start, once the database of the folder is open: makes what a database of an
    // earlier version lacks and begins a new line where needed (left: what the last good start
    // left). Nothing is committed here; a failure is logged.
    static void open(fw::Database& db, const QString& folder, const DatabaseLineage& left);
    // Right before each commit of the project database: counts it where it changes something.
    static void noteCommit(fw::Database& db);
    // The user's data changed outside the database, in a file of its folder (a number given from
    // its invoice or offer counter): the next commit of db is one that changed them, and it is
    // made now. A failure is logged.
    static void noteDataOutside(fw::Database& db);

    // The state the last commit of a database left, as kept changes name it (see
    // fw::CommitState): empty where the database keeps no lineage or cannot be read (logged).
    static QByteArray stateOf(const fw::CommitState::Select& select);
    // How a database now stands to the state changes were kept for: commits made since on the
    // same line are another run's, anything else another state.
    static fw::CommitState::Match judgeState(const QByteArray& kept, const QByteArray& now);

    // The lines of text that keep it outside the database, and read back: unknown where they
    // name no identity.
    QStringList toText() const;
    static DatabaseLineage fromText(const QStringList& text);
};
