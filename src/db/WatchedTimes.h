#pragma once

#include <QString>
#include <QStringList>

namespace fw {
class Database;
}

// The day, start and end of each stop of the manual watch that was booked as an activity. An
// activity with its day, start and end among them keeps them and the length the watch measured
// in every recalculation: no program time is its. They are kept by the times, not by a booking's
// key, so that the activity stays one through an undo, a move or copy and the archive, which give
// it another key. Triggers keep them in step: noted times go when no activity lies over them any
// longer in the log, the archive or the step that can be undone, and when another activity comes
// to times that only the step still holds (a new booking, typed or imported, never takes them).
class WatchedTimes {
public:
    // Notes the stored day, start and end of the booking with the key.
    static void Mark(double bookingKey);
    // Whether the booking with the key is an activity that lies over noted times.
    static bool IsWatched(double bookingKey);
    // Whether a row of T_SysActionLog is an activity that lies over noted times, as an expression
    // of a selection that names the log's row `log`.
    static QString Column(const QString& log);
    // Makes the table and its triggers in a file of an earlier version, which lacks them.
    static void MakeWhereMissing(fw::Database& db);
    // Without the triggers, while every noted time is replaced (a restore), and with them again.
    // Raise fw::DatabaseError.
    static void DropTriggers(fw::Database& db);
    static void MakeTriggers(fw::Database& db);
    // Many new bookings with the keys firstKey to lastKey, which no step's copy holds, written
    // between the two: their activities take noted times in one pass at the end, as the trigger
    // would have let each of them take them, instead of through the trigger row by row: any
    // trigger on the insert costs a single-row INSERT several times the row itself. Where the
    // change is given up between them, its rollback brings the trigger back. Raise
    // fw::DatabaseError.
    static void BeginNewBookings(fw::Database& db);
    static void EndNewBookings(fw::Database& db, qint64 firstKey, qint64 lastKey);
    // The statements of a new database's table, its index and its triggers.
    static QString Table();
    static QString Index();
    static const QStringList& Triggers();
};
