#pragma once

#include <QDateTime>
#include <QString>

class DatabaseLineage;

// How the database of another folder stands to the user's own: the one in use, or that of the
// last good start. Judged by what the databases hold, never by file times: a copy put back
// without its times is as old as what it holds.
class DatabaseStanding {
public:
    enum class Kind {
        None,           // the folder holds no database: a new one is made there
        Unreadable,     // it does not open with this program's key
        Same,           // the user's database, as far as it has come
        Newer,          // the user's database and what was booked in it since
        Older,          // an older copy: it lacks what was booked since
        OlderUnbooked,  // an older copy whose later commits changed none of the user's data
        Apart,          // a copy that went on apart: each lacks what the other holds since
        Other,          // another database under this program's key
        EarlierVersion, // last written by an earlier version, which kept nothing to tell it by
        Unknown,        // nothing is known of the user's database
        Unsettled,      // the user's database as far as a session went that ended without its
                        // quit: whether it holds all that session committed is not known
    };
    // Whose the user's database is, as the sentence names it.
    enum class Own { InUse, LastStart };

    DatabaseStanding() = default;

    // The database in folder against the user's, in ownFolder with its lineage. Where nothing
    // is known of the user's database but its folder, the one in that folder is his; so is the
    // one there that went on from a session that ended without its quit, the file that session
    // wrote into.
    static DatabaseStanding of(const QString& folder, const QString& ownFolder,
                               const DatabaseLineage& own);
    static Kind judge(const DatabaseLineage& found, const DatabaseLineage& own);

    Kind kind() const { return m_kind; }
    // Whether it holds everything the user's database holds: a default may open it.
    bool current() const { return m_kind == Kind::Same || m_kind == Kind::Newer; }
    // What it is, as a German sentence after the one that names its folder ("Sie ist eine
    // ältere Kopie Ihrer Datenbank, …"); empty where the folder holds none that opens.
    QString sentence(Own own) const;

private:
    Kind m_kind = Kind::None;
    QDateTime m_lastChange; // its last commit, where it keeps it
};
