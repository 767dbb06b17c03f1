#pragma once

#include "log/LogQuery.h"
#include "log/LogRow.h"

#include <climits>
#include <optional>

// The rows of a view of the action log for a reader that goes through them (a report, the time
// sheet): each row as the main list's fill makes it, however many rows the view holds and
// whatever page the list shows.
class ViewRows {
public:
    virtual ~ViewRows() = default;

    // How many rows the view holds, counted no further than atMost.
    virtual int count(int atMost = INT_MAX) = 0;
    // Row index (from 0) of those count() found; valid until the next call.
    virtual const LogRow& row(int index) = 0;
    // The booking key of row index; 0 for a cumulated row and for a row that is not there.
    virtual qint64 bookingKey(int index);
    // Forgets what was read: the next reading sees the view as it is then.
    virtual void refresh() {}
    // The selection of the bookings the rows show, or in a cumulated view the bookings its groups
    // hold; none for rows that stand for no view. Throws LogQueryError or fw::DatabaseError where
    // the selection cannot be made.
    virtual std::optional<LogQuery> bookings() { return std::nullopt; }
};
