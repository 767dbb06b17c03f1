#pragma once

#include <QString>

// The journal that a commit leaves beside the database file until it is done: where the program
// ended, or the disk failed, before that, the next connection to the file rolls the journal back.
// That restores the file the journal was made for; played into another file (a copy the user put
// back in its place) it mixes pages of two states. Whether it belongs is judged by what the file
// and the journal's state hold.
class LeftJournal {
public:
    enum class Fit {
        None,      // no journal lies beside the file
        Belongs,   // the file is the one the journal was made for: it is rolled back
        Redundant, // the file holds what the journal would restore: it is not needed
        Foreign,   // made for another file: never played into this one
    };

    static Fit judge(const QString& file);
    // Before the file's first connection: a journal that does not belong to it is moved beside it
    // as "<name> Journal nicht übernommen <date> <time>.ht-journal", one that is not needed
    // removed. Returns what the user is to hear (the journal set aside, or that it could not
    // be, in which case problem is set and the file must not be opened); empty where nothing is
    // to be said.
    static QString settle(const QString& file, bool& problem);
};
