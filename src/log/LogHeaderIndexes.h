#pragma once

#include <QString>

namespace fw {
class Database;
}

// An index for each column that a click on a heading sorts the list by, besides the date, which
// the view index orders: the project, the column, then the end time and the kind that order rows
// of the same value. A page in such an order is read from its index alone, in either direction.
// Each index holds every booking with a project but is partial: only a statement that names its
// condition may use it. Other statements never meet it; given the choice, the database took the
// end time's index for a day's bookings in date order and walked every booking of the project.
class LogHeaderIndexes {
public:
    // Creates the indexes that are missing.
    static void ensure(fw::Database& db);
    // The index that gives the order of a header sort such as "dAmount DESC"; empty for any other
    // order.
    static QString of(const QString& orderBy);
    // The condition that a statement names to read from these indexes; it holds for every
    // booking that a project's view selects.
    static QString condition();
};
