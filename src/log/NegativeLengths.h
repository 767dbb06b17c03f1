#pragma once

#include <QList>
#include <QVariant>
#include <QtGlobal>

struct SqlPart;

namespace fw {
class Database;
}

// An earlier version stored the wall clock's difference as the length of a booking across the
// night the clock is set back: negative. Its row shows the time that passed, and every sum counts
// that. Such bookings are few and have an index of their own (idx_ActionLogNegativeTime), so a
// sum stays as the database read it, from the bookings or the kept sums, and takes the
// difference of each of them.
class NegativeLengths {
public:
    struct Booking {
        double projectKey = 0;
        bool action = false;
        QVariant group; // the value of the group expression, where one was given
        // What the row shows less what the sum counted of the stored length.
        qint64 seconds = 0;
    };

    // The timed bookings under where (the text of a WHERE clause) with a negative length;
    // group: an expression over the booking row to read with each, or empty.
    static QList<Booking> under(fw::Database& db, const SqlPart& where, const SqlPart& group);
};
