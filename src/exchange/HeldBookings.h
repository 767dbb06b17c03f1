#pragma once

#include "exchange/ImportFile.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// Which rows of a file a synchronising import books. A row is held by a booking the project held
// before the import, and each held booking holds one row: two equal rows in the file and one in
// the project give one more. A row and a booking are the same when they share text, day, start,
// end, time and kind; an activity's row also where it is the booking as the program's own calendar
// brings it back on the clock of the rows (one that stores a time other than its clock's, or in
// the hour the clock skips ahead: a calendar exported and synchronised back holds each of its
// bookings, whatever time they store), each booking taken at its stored times first. Money that
// the file gives without a time of day is held whatever its start and time, by what the rows with
// a time left: a file synchronised again adds nothing, in any order of its rows. Money is the same
// only at the same amount, both as they are shown, each rounded once to the cent; the amount of a
// booking with an end does not count, the writer prices it afresh.
namespace HeldBookings {

// For each row of the file, whether the project lacks it. clock: the one the rows' times are of,
// a calendar's zone; none for the desktop's. Read before any row is written.
QList<bool> NewRows(const QString& project, const QList<ImportFile::Booking>& bookings,
                    const std::optional<QTimeZone>& clock = std::nullopt);

} // namespace HeldBookings
