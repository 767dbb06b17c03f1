#pragma once

#include <QString>

// Amount texts with the German decimal comma, and commercial rounding.
namespace mdlMain {

// An amount in the one form the program shows and prints it, whatever the desktop's language:
// a decimal comma and, where the mask groups ("###,##0.00"), thousands grouped by points
// ("1.234,56"). The mask gives the decimals as fw::Regional::formatNumber reads it.
QString FormatAmount(double value, const QString& mask);
// A number text as the regional formatting writes it, with a decimal comma.
QString FormatAmountToGerman(const QString& amount);
// An amount text the regional number reader reads as the same number.
QString FormatAmountToSystem(const QString& amount);
// Once to the cent, half away from zero (CRound::NewCommercialRound).
double ComRound(double value);

} // namespace mdlMain
