#pragma once

// Commercial rounding of amounts.
class CRound {
public:
    // Half away from zero to the given number of decimals.
    static double ComRound(double value, int digits);
    // To three decimals, then to two.
    static double NewCommercialRound(double value);
};
