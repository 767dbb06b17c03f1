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

} // namespace mdlMain
