/*
 * Two checks share one loop that refuses an empty text and stops at the first character its
 * predicate refuses.
 */
#include "common/CCommonObjects.h"

namespace {

bool allOf(const QString& text, bool (*allowed)(QChar)) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!allowed(c))
            return false;
    return true;
}

// Plain range test: digits of other scripts, which QChar::isDigit would accept, are refused.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumberCharacter(QChar c) {
    return isDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

bool CCommonObjects::IsNumeric(const QString& text) {
    return allOf(text, isNumberCharacter);
}

bool CCommonObjects::IsNumericOnlyNumbers(const QString& text) {
    return allOf(text, isDigit);
}
