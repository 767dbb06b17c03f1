#pragma once

#include <QString>
#include <optional>

// Rates and VAT rates as the user types them and as the price windows show them.
namespace PriceText {

// The number a typed rate stands for: an optional leading minus, digits, at most one decimal
// separator ("," or "."), and thousands grouped by the other separator in threes ("1.234,5",
// "1,234.5"). A text that is no such number ("1,2,3", "1-1", "12 €", "") gives nullopt.
std::optional<double> read(const QString& text);

// Two decimals with a decimal comma and points between the thousands, as every amount shows
// ("12,50", "1.000,00").
QString shown(double value);

// Two decimals with a decimal comma and no grouping ("12,50", "1000,00"): the form a project's
// rates are stored in, and how a VAT rate shows.
QString plain(double value);

} // namespace PriceText
