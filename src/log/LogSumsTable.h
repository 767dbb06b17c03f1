#pragma once

#include "log/LogKeptTable.h"

#include <QString>

class LogQuery;

namespace fw {
class Database;
}

// The action log's sums kept by the database itself: per project, day and kind of booking, and
// per project, text and kind, the number of bookings, their seconds and their cents, brought up
// to date by triggers on every insert, update and delete, whoever writes. The totals and groups
// of a view without a text or date filter are read from here instead of from every booking.
class LogSumsTable {
public:
    // By day: also the last booking in the list's order (sLast: lastBooking's text, then the
    // booking's project and text, so that a group's row shows without reading the booking).
    static const char* const kTable;
    // By text (sProgram): also the last booking by key (sLast), the latest day (daLatest), the
    // least end time (sFirstEnd) and the least amount (dFirstAmount).
    static const char* const kProgramTable;

    // The text whose greatest value names the last booking of a group of the view, over the
    // booking row named by row: of a group of days the last in the list's order (day, end time,
    // flag, key); of a group by text or kind the one of the greatest key.
    static QString lastBooking(bool byDay, const QString& row = {});
    // The last booking of a group of days as the day table carries it, each column as text as
    // the database gives it (NULL as empty).
    struct DayLast {
        QString day;
        QString endTime;
        QString action;
        QString key;
        QString project;
        QString text;
    };
    static DayLast readDayLast(const QString& last);
    // Sets right the extremes of the rows by day (or by text) that the query reads, where
    // bookings that held them have gone. Raises fw::DatabaseError.
    static void refresh(fw::Database& db, const LogQuery& query, bool byDay);

    // Whether the query's condition can be answered from the kept sums: it names only the
    // projects and the kinds of bookings.
    static bool answers(const LogQuery& query);
    // Creates the tables and their triggers where they are missing (a new or older database, or
    // one whose action log was rebuilt) and fills it from the bookings; false when the database
    // refused, then the totals are read from the bookings.
    static bool ensure(fw::Database& db);
    // For a writer that empties and refills the whole action log in one transaction: drop takes
    // the table and its triggers away, so that the rows go in without them, and rebuild sums the
    // rows once and puts table, index and triggers back. Both raise fw::DatabaseError; the
    // writer's rollback then brings back what was there. rebuild sums bookingsPerRun bookings
    // at a time.
    static void drop(fw::Database& db);
    static void rebuild(fw::Database& db, int bookingsPerRun = LogKeptTable::kBookingsPerRun);
};
