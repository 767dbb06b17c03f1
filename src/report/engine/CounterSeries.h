#pragma once

#include <QString>
#include <QStringList>

// The series of the invoice and the offer number of the database in use. Each begins at 1 with
// the empty counter file a new database makes, and has begun once it gave its first number (or
// the user typed one): an empty counter of a series that has begun was emptied, and giving 1
// again would number an invoice twice. A new database holds the option "CountersToBegin" (-1)
// until it has made its counters; then the option "CountersWithoutNumber" names the counters that
// have given no number yet.
namespace CounterSeries {

enum class Series {
    Waiting, // it gives its first number next
    Begun,   // it gave a number, or the user typed one
    Unknown  // a database an earlier version made tells nothing of it
};
// How far the series of the counter of that name got.
Series of(const QString& name);
// The counters of a new database are made: they are not made again, and the series of the
// counters named wait for their first number; the others have begun.
void countersMade(const QStringList& withoutNumber);
// The counter of that name has given a number: its series has begun.
void noteBegun(const QString& name);

} // namespace CounterSeries
