#pragma once

#include <QList>
#include <QString>

namespace fw {
class Database;
}

// The stops of the manual watch that wait for the text of their activity, and the text typed so
// far, kept in the project database with every commit: a program that ends before the text is
// booked (the desktop ends it, the display goes, it is killed) leaves them for the next start,
// which asks for the text again. The commit that books them is the one that removes them, so
// they are never lost and never booked twice.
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

    // Replaces what is kept by this, when db is the project database's connection. False when
    // nothing was written: another connection, or a failure, which is logged.
    static bool keep(fw::Database& db, const Kept& kept);
    // What the last commit kept; no parts when none wait.
    static Kept load();
    // Makes the table in a file of an earlier version, which lacks it.
    static void MakeWhereMissing(fw::Database& db);
    // The statement of a new database's table.
    static QString Table();
};
