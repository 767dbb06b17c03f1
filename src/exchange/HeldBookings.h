#pragma once

#include "exchange/ImportFile.h"

#include <QList>
#include <QString>

// Which rows of a file a synchronising import books. A row is held by a booking the project held
// before the import, and each held booking holds one row: two equal rows in the file and one in
// the project give one more. A row and a booking are the same when they share text, day, start,
// end, time and kind (on a day the clock skips ahead, start, end and time as the program's own
// calendar brings either back: a row in the skipped hour and the booking that comes back at the
// times the clock showed are the same); money that the file gives without a time of day whatever
// its start and time, from what the rows with a time left: a file synchronised again adds nothing,
// in any order of its rows. Money is the same only at the same amount, both as they are shown, each
// rounded once to the cent; the amount of a booking with an end does not count, the writer prices
// it afresh.
namespace HeldBookings {

// For each row of the file, whether the project lacks it. Read before any row is written.
QList<bool> NewRows(const QString& project, const QList<ImportFile::Booking>& bookings);

} // namespace HeldBookings
