#pragma once

#include "fw/Change.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace fw {

// Changes that a former run kept for the database and that did not go into it, and the file that
// holds them: it is never removed, only set aside under a name of its own.
struct UnwrittenChanges {
    enum class Why {
        OtherState,   // kept for another state of the file: a copy put back, a commit rolled back
        ChangedSince, // kept for its state, which another run has since gone on from
        StateGone,    // kept for a state it no longer holds, told by what it held (a file of an
                      // earlier version, a database that kept no lineage): changed, replaced or
                      // reset since
        Unreadable,   // the file does not open with the database's key
        Refused,      // the database refused them; cause says why
    };
    Why why = Why::OtherState;
    QList<Change> changes; // empty when unreadable
    QString cause;
    QDateTime begun;       // when the file was made; invalid where the file system does not tell
    QDateTime lastKept;    // when changes were last added to it
    QString file;          // where the file lies now
    bool setAside = false; // false: it could not be moved and lies under its own name
};

} // namespace fw
