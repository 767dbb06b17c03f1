#pragma once

#include <QString>

// How the report language reads the numbers of a line. Every number is held in 32 bits: what
// lies beyond is held at the nearest limit, so no position can overflow.
namespace ReportNumbers {

// The whole number a text begins with (blanks skipped, fraction dropped); 0 when it begins with
// none.
int integer(const QString& text);
// The text after the line's first "=", or the whole line when it has none.
QString afterEquals(const QString& line);
// The whole number after the nth comma (from 1) at or after position from; 0 when the line has
// no such comma.
int afterComma(const QString& line, int from, int nth);
// a + b, held within 32 bits.
int add(int a, qint64 b);

} // namespace ReportNumbers
