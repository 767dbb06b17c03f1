#pragma once

#include <QList>
#include <QString>

namespace fw {
class Database;
}

// The stops of the manual watch that wait for the text of their activity, the text typed so far
// and the time of the watch still running, kept in the project database with every commit: a
// program that ends before the text is booked (the desktop ends it, the display goes, it is
// killed) leaves them for the next start, which asks for the text again. The commit that books
// them is the one that removes them, so they are never lost and never booked twice.
class WaitingWatch {
public:
    // One stop: its day (stored short form), start, end and the length the watch measured.
    struct Part {
        QString date;
        QString start;
        QString end;
        QString duration;
    };
    struct Kept {
        QString project;
        QList<Part> parts;
        QString text;
    };

    // A run opens the project database: what it keeps is the last run's, which this run's
    // commits leave alone until it takes it over.
    static void opened();
    // What the last run kept (no parts when none wait); from now on this run's commits replace it.
    static Kept takeOver();
    // Replaces what is kept by this, when db is the project database's connection and this run
    // took over; with nothing to keep where nothing is kept, nothing is written. A failure is
    // logged.
    static void keep(fw::Database& db, const Kept& kept);
    // Makes the table in a file of an earlier version, which lacks it.
    static void MakeWhereMissing(fw::Database& db);
    // The statement of a new database's table.
    static QString Table();
};
