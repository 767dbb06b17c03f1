/*
 * Converts amounts between numbers, German texts and the form the regional number reader takes.
 */
#include "common/mdlMain_amounts.h"

#include "common/CRound.h"
#include "fw/Regional.h"

namespace mdlMain {

QString FormatAmount(double value, const QString& mask) {
    return fw::Regional::formatNumber(value, mask, QLatin1Char(','), QLatin1Char('.'));
}

QString FormatAmountToGerman(const QString& amount) {
    // A comma marks the text as German already: "1.234,56" keeps its grouping point, while
    // "1234.56" becomes "1234,56".
    if (amount.contains(QLatin1Char(',')))
        return amount;
    return QString(amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString FormatAmountToSystem(const QString& amount) {
    // The probe shows whether the reader takes a decimal comma.
    if (fw::Regional::readNumber(QStringLiteral("10,10")) == 10.1)
        return amount;
    return QString(amount).replace(QLatin1Char(','), QLatin1Char('.'));
}

double ComRound(double value) {
    return CRound::NewCommercialRound(value);
}

} // namespace mdlMain
