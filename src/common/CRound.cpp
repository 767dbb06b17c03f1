#include "common/CRound.h"

#include <cmath>

double CRound::ComRound(double value, int digits) {
    const double sign = value < 0 ? -1.0 : (value > 0 ? 1.0 : 0.0);
    const double power = std::pow(10.0, digits);
    return sign * (std::floor(std::fabs(value) * power + 0.5) / power);
}

double CRound::NewCommercialRound(double value) {
    return ComRound(ComRound(value, 3), 2);
}
