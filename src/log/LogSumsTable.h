#pragma once

class LogQuery;

namespace fw {
class Database;
}

// The action log's sums kept by the database itself: per project, day and kind of booking the
// number of bookings, their seconds and their cents, brought up to date by triggers on every
// insert, update and delete, whoever writes. The totals of a view without a text or date filter are
// read from here instead of from every booking.
class LogSumsTable {
public:
    static const char* const kTable;

    // Whether the query's condition can be answered from the kept sums: it names only the
    // projects and the kinds of bookings.
    static bool answers(const LogQuery& query);
    // Creates the table and its triggers where they are missing (a new or older database, or
    // one whose action log was rebuilt) and fills it from the bookings; false when the database
    // refused, then the totals are read from the bookings.
    static bool ensure(fw::Database& db);
    // For a writer that empties and refills the whole action log in one transaction: drop takes
    // the table and its triggers away, so that the rows go in without them, and rebuild sums the
    // rows once and puts table, index and triggers back. Both raise fw::DatabaseError; the
    // writer's rollback then brings back what was there.
    static void drop(fw::Database& db);
    static void rebuild(fw::Database& db);
};
