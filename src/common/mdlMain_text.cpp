/*
 * Small text helpers: a replacement that treats the two cases of a letter differently, and a run
 * of blanks.
 */
#include "common/mdlMain_text.h"

namespace mdlMain {

QString Replace(bool firstOnly, const QString& text, const QString& find,
                const QString& replacement) {
    QString result = text;
    if (find.isEmpty())
        return result;
    if (firstOnly) {
        const qsizetype at = result.indexOf(find, 0, Qt::CaseInsensitive);
        return at < 0 ? result : result.replace(at, find.size(), replacement);
    }
    if (result.startsWith(find, Qt::CaseSensitive))
        result.replace(0, find.size(), replacement);
    QString kept;
    bool keptAny = false;
    for (qsizetype at; (at = result.indexOf(find, 0, Qt::CaseInsensitive)) >= 0;) {
        // From here on the result is fixed, though the loop runs on. With "x" replaced by "-",
        // "axbXcx" first becomes "a-bXcx"; the "X" then differs in case, so "a-bXcx" is returned.
        if (!keptAny && QStringView(result).mid(at, find.size()) != find) {
            kept = result;
            keptAny = true;
        }
        result.replace(at, find.size(), replacement);
    }
    return keptAny ? kept : result;
}

QString Space(int count) {
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

} // namespace mdlMain
