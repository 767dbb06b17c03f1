#pragma once

#include <QString>

#include <optional>

namespace mdlMain {

// Reads an amount the user typed, whatever the region: "7,50" and "7.50" alike, grouped
// thousands ("1.234,56", "1,234.56", "1.234.567"), an optional sign, spaces around it.
// A single separator that occurs once is the decimal mark; where both occur, the last one is.
// Grouped digits come in threes. A text that is not such a number as a whole (empty, "12 €",
// "7.50.1", "1.23,4") gives no value, never the number it happens to begin with.
std::optional<double> ReadAmount(const QString& text);

// Reads an amount typed into a window's field: blanks around it are dropped, then only digits,
// separators and a minus may stand in it ("+12,50", "1e20", "12,50 EUR" give no value).
std::optional<double> ReadTypedAmount(const QString& text);

// The largest amount, either sign, that a booking takes, typed or imported: the largest that the
// list's and the reports' amount columns show, exact to the cent in sums of many bookings.
inline constexpr double kLargestAmount = 999999999.99;

// Whether an amount read lies within kLargestAmount, either sign.
bool IsWithinLargestAmount(double amount);
// The amount, held within kLargestAmount with its sign kept.
double HeldToLargestAmount(double amount);
// kLargestAmount as the messages name it: "999.999.999,99".
QString LargestAmountText();
// The message that refuses a typed amount beyond kLargestAmount, naming the limit.
QString LargestAmountMessage();
// Why a change of bookings is refused: the booking named would come, in the way that how
// says ("im Zielprojekt"), to an amount beyond kLargestAmount.
QString BookingBeyondLargestAmountMessage(const QString& booking, const QString& how);

} // namespace mdlMain
