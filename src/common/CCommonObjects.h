#pragma once

#include <QString>

// Checks whether a typed text may be taken as a number.
class CCommonObjects {
public:
    // Not empty; digits, ",", "-" and "." only.
    static bool IsNumeric(const QString& text);
    // Not empty; digits only.
    static bool IsNumericOnlyNumbers(const QString& text);
};
