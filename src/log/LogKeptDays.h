#pragma once

#include <QString>

class LogQuery;

namespace fw {
class Database;
}

// The kept sums are filed by daStartDate, the list groups by the start date it shows. For every
// booking the program writes the two name the same day; bookings of older files or of an import
// may not, and a partial index holds exactly those. A view whose bookings all match groups the
// kept sums of its days instead of reading its bookings.
class LogKeptDays {
public:
    // SQL of the start date as the list shows it, made from the kept day daStartDate of the row
    // named by table ("a." or empty).
    static QString shownDate(const QString& table = {});
    // Creates the index of the bookings whose shown date is not their kept day, or whose end
    // time is missing, where it is missing.
    static void ensureIndex(fw::Database& db);
    // No booking of the query's projects and kinds is such a booking.
    static bool allMatch(const LogQuery& query, fw::Database& db);
};
