#pragma once

#include <QString>
#include <functional>

// The journal that a commit leaves beside the database file until it is done: where the program
// ended, or the disk failed, before that, the next connection to the file rolls the journal back.
// That restores the file the journal was made for; played into another file (a copy the user put
// back in its place, another user's database) it mixes pages of two states. Whether it belongs is
// judged by the few pages that tell what the file is and what the journal restores, read as they
// lie: the rollback itself is left to SQLite.
class LeftJournal {
public:
    enum class Fit {
        None,    // no journal lies beside the file
        Belongs, // the file may be the one the journal was made for: it is rolled back
        Foreign, // made for another file: never played into this one
    };

    static Fit judge(const QString& file);
    // Before the file's first connection: a journal that does not belong to it is moved beside it
    // as "<name> Journal nicht übernommen <date> <time>.ht-journal". Returns what the user is to
    // hear (the journal set aside, or that it could not be, in which case problem is set and the
    // file must not be opened); empty where nothing is to be said.
    static QString settle(const QString& file, bool& problem);
    // What the user sees while a journal beside the file is judged: called with true before the
    // judgement reads the file, with false after it, before anything is told.
    static void setWhileJudging(std::function<void(bool judging)> hook);
};
