#include "common/CRound.h"

#include <cmath>

namespace {

// Before rounding, the cents are raised by this share of themselves: 2^-48, some 16 to 32 units
// in the last place of a double. That is more than the error of the few steps that compute an
// amount (a price over 60 and 60 times seconds, a share of VAT, a sum), and it touches only the
// fifteenth significant digit, which no amount a person writes reaches. A share, not a fixed
// step, so that it holds for large amounts as for small ones.
constexpr double kRaise = 0x1p-48;

// Beyond this many cents a double holds no fraction of a cent to round away.
constexpr double kWholeCentsFrom = 0x1p52;

} // namespace

double CRound::NewCommercialRound(double value) {
    const double cents = std::fabs(value) * 100;
    if (!(cents < kWholeCentsFrom))
        return value;
    const double rounded = std::floor(cents + 0.5 + cents * kRaise) / 100;
    if (rounded == 0)
        return 0;
    return value < 0 ? -rounded : rounded;
}

// Cents beyond kWholeCentsFrom stay a double, as NewCommercialRound leaves them: a cast to an
// integer would stop at the largest 64-bit integer, and a sum over it would overflow.
QString CRound::CentsSql(const QString& value) {
    const QString cents = QStringLiteral("abs(IFNULL(%1, 0)) * 100").arg(value);
    return QStringLiteral("(CASE WHEN %1 < %3 THEN CAST(%1 + 0.5 + %1 * (1.0 / 281474976710656) "
                          "AS INTEGER) * (CASE WHEN %2 < 0 THEN -1 ELSE 1 END) ELSE %2 * 100 END)")
        .arg(cents, value, QString::number(qint64(kWholeCentsFrom)));
}
