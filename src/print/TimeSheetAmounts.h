#pragma once

#include <QString>

// The amounts of the time sheet: read from the texts the main window shows, in any region,
// and written back with the German decimal comma, grouped, two decimals.
namespace TimeSheetAmounts {

// The amount a text shows ("1.234,56", "-12,50", "47.5"); 0 for a text that is no amount.
double valueOf(const QString& text);
QString formatted(double value);
// The text's amount, rounded commercially and formatted.
QString normalised(const QString& text);

} // namespace TimeSheetAmounts
