#include "common/CCast.h"

#include <algorithm>
#include <array>

namespace {

struct Row {
    char16_t character;
    const char* stored;
};

// Reading applies the rows in this order; stored data depend on it.
constexpr std::array<Row, 10> kRows{{{u'\'', "@#"},
                                     {u'\\', "bababa"},
                                     {u'\u2013', "bcbcbc"},
                                     {u'\u00e4', "_ae_"},
                                     {u'\u00f6', "_oe_"},
                                     {u'\u00fc', "_ue_"},
                                     {u'\u00df', "_ss_"},
                                     {u'\u00c4', "#Ae#"},
                                     {u'\u00d6', "#Oe#"},
                                     {u'\u00dc', "#Ue#"}}};

// Whether the text may hold a stored sequence: it holds the first character of one, in either
// case. Most texts do not, and a look at each character costs far less than ten replacements
// that find nothing.
bool mayHoldSequence(const QString& text) {
    static const QString firsts = [] {
        QString folded;
        for (const Row& row : kRows)
            folded += QChar::fromLatin1(row.stored[0]).toCaseFolded();
        return folded;
    }();
    for (QChar c : text) {
        if (firsts.contains(c.toCaseFolded()))
            return true;
    }
    return false;
}

} // namespace

QString CCast::CastFromDB(const QString& stored) {
    if (!mayHoldSequence(stored))
        return stored;
    QString text = stored;
    for (const Row& row : kRows)
        text.replace(QLatin1String(row.stored), QString(QChar(row.character)), Qt::CaseInsensitive);
    return text;
}

QString CCast::CastToDB(const QString& text) {
    QString stored;
    stored.reserve(text.size());
    for (QChar c : text) {
        const auto row = std::find_if(kRows.begin(), kRows.end(),
                                      [c](const Row& r) { return r.character == c.unicode(); });
        if (row == kRows.end())
            stored += c;
        else
            stored += QLatin1String(row->stored);
    }
    return stored;
}
