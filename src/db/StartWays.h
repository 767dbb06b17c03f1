#pragma once

#include "db/DatabaseStanding.h"

#include <QString>
#include <QStringList>

// The ways on from a start that cannot open the database it was meant to open: back to the
// folder of the last good start, to the default folder, a new database in place of the user's
// own damaged one or lost one, or the end. A way is offered only where its database opens (or, in
// the default folder, where there is none yet and a new one is made); the default is a way whose
// database is shown to hold everything of the user's, else the end, which writes nothing. Where
// the user's database is gone, the end is always the default: its drive may only be away.
namespace StartWays {

enum class Choice {
    Back,     // to the folder of the last good start
    Standard, // to the default folder: its database, or a new one there
    New,      // a new database in place of the user's own or lost one; the old files are kept
    End,      // the start ends, nothing written
};

struct Ways {
    QString back; // the folder of the last good start, where it is another one whose database opens
    DatabaseStanding backStands;
    QString standard; // the default folder, where there is no way back and it is another one
    DatabaseStanding standardStands;
    bool standardNamed = true; // "KVDB.ini" names it from then on, else it serves this start
    bool own = false;          // the folder is that of the last good start: the database is his own
    QString lost; // the folder of the last good start, where its database is gone: a new one there
    bool hisLost = false; // the database of the last good start is gone from its folder
    QStringList refused;  // folders of those ways whose database opens under no key either
};

// Shows the problem (German sentences), says what each way does and what the database it opens
// is, and asks which way to take. Where no way is left, it says what the user can do.
Choice ask(const QString& problem, const Ways& ways);

} // namespace StartWays
