/*
 * Reads whole numbers out of the text of a template line and adds them without overflow.
 */
#include "report/engine/ReportNumbers.h"

#include "fw/Text.h"

#include <algorithm>
#include <limits>

namespace ReportNumbers {

int integer(const QString& text) {
    return fw::Text::toInteger(fw::Text::val(text));
}

// Cuts at the first sign: "a=b=c" gives "b=c", and a line without one comes back whole.
QString afterEquals(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.mid(equals + 1);
}

// For "5,20,30" from 0, nth 1 gives 20, nth 2 gives 30 and nth 3 gives 0, as there is no third
// comma.
int afterComma(const QString& line, int from, int nth) {
    qsizetype at = std::max(from, 0) - 1;
    for (int i = 0; i < nth; ++i) {
        at = line.indexOf(QLatin1Char(','), at + 1);
        if (at < 0)
            return 0;
    }
    return integer(line.mid(at + 1, 64));
}

// Summed in 64 bits, then held at the int limits instead of wrapping round.
int add(int a, qint64 b) {
    return int(std::clamp<qint64>(qint64(a) + b, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace ReportNumbers
