#pragma once

#include <QString>

namespace mdlMain {

// Replaces find (one character) in the text. firstOnly: the first occurrence in either case.
// Otherwise occurrences in the exact case of find, from the left up to the first one in the
// other case, which stays with all that follows it.
QString Replace(bool firstOnly, const QString& text, const QString& find,
                const QString& replacement);
// count blanks; empty for 0 or less.
QString Space(int count);

} // namespace mdlMain
