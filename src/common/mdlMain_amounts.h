#pragma once

#include <QString>

// Amount texts with the German decimal comma, and commercial rounding.
namespace mdlMain {

// A number text as the regional formatting writes it, with a decimal comma.
QString FormatAmountToGerman(const QString& amount);
// An amount text the regional number reader reads as the same number.
QString FormatAmountToSystem(const QString& amount);
// Once to the cent, half away from zero (CRound::NewCommercialRound).
double ComRound(double value);

} // namespace mdlMain
