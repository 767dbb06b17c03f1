#pragma once

#include <QString>

// Commercial rounding of amounts: once, to the cent, half away from zero.
class CRound {
public:
    // The value rounded to the cent. A value meant as a half cent that its double holds a hair
    // below (1.005, 2.675) rounds up, as a person rounds the decimal they wrote.
    static double NewCommercialRound(double value);
    // The same rounding in SQL, in whole cents, of an expression that gives a number (NULL as 0),
    // step by step as NewCommercialRound computes it, so that sums in the database and amounts
    // shown agree to the cent.
    static QString CentsSql(const QString& value);
};
