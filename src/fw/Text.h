#pragma once

#include <QString>

namespace fw {

// Text operations with the semantics the system relies on: finding and replacing ignore
// letter case, positions count from 1, numbers are read from the start of a text.
namespace Text {

bool contains(const QString& text, const QString& find);
// Every occurrence of find, found ignoring case, replaced by replacement.
QString replaceAll(const QString& text, const QString& find, const QString& replacement);
// The characters from position start (1-based) on, count of them (all when negative).
QString mid(const QString& text, int start, int count = -1);
// The number the text begins with (blanks before it and a sign allowed, "." as the decimal
// point); 0 when it begins with none. "08" gives 8, "5:" gives 5.
double val(const QString& text, QChar decimalPoint = QLatin1Char('.'));
// A Double as a 32-bit Integer: the fraction dropped, held within the Integer's range.
int toInteger(double value);
// Field n (1-based) of the text split at separator (found ignoring case); empty beyond the last.
QString field(const QString& text, const QString& separator, int n);
int countFields(const QString& text, const QString& separator);
// The number with at least width digits, padded with leading zeros.
QString zeroPadded(long long number, int width);

} // namespace Text
} // namespace fw
