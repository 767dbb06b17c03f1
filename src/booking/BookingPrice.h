#pragma once

#include <QString>

// The hourly rate and amount of a timed booking.
namespace BookingPrice {

// Where the rate may come from, in this order: the price of the program named like the whole
// booking text (letter case ignored, not ignored programs only), the project's "ProjectPrice",
// then its "CalcProjectPrice". The first that is not 0 counts.
struct Sources {
    bool program = true;
    bool calculationPrice = true;
};

// The rate of a booking with that text in the project (by name; none: the global entries). The
// text counts as it is stored: without the blanks and line breaks around it.
double HourlyRate(const QString& project, const QString& text, Sources sources);
// rate / 60 / 60 * seconds, commercially rounded to two decimals, held within the largest amount
// a booking takes.
double Amount(double rate, int seconds);

} // namespace BookingPrice
