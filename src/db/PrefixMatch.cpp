/*
 * Builds the SQL condition and its parameters for a prefix lookup. The constructor takes the case
 * variants of the first characters, turns each into a range closed by upperBound(), and adds the
 * LIKE from likePattern(). The "?" are filled by position, so m_params has to grow in the order of
 * the text.
 */
#include "db/PrefixMatch.h"

#include <QStringList>

namespace {

// Case variants are built for this many leading characters; the LIKE checks the rest.
constexpr int kRangeChars = 3;

QStringList caseVariants(const QString& head) {
    // Each ASCII letter doubles the list, so three characters give at most eight: "a_b" gives
    // "a_b", "a_B", "A_b" and "A_B".
    QStringList variants{QString()};
    for (const QChar c : head) {
        const bool letter = c.unicode() < 128 && c.isLetter();
        QStringList next;
        for (const QString& v : variants) {
            if (letter)
                next << v + c.toLower() << v + c.toUpper();
            else
                next << v + c;
        }
        variants = next;
    }
    return variants;
}

// The smallest text above every text that begins with the prefix, in UTF-8 byte order; empty
// when there is none.
QString upperBound(const QString& prefix) {
    QList<uint> codes = prefix.toUcs4();
    while (!codes.isEmpty()) {
        // "ab" gives "ac"; a last character that cannot be raised is dropped and the one before it
        // raised.
        uint last = codes.takeLast();
        if (last < 0x10FFFF) {
            ++last;
            // Surrogates are no characters: U+D7FF is followed by U+E000.
            if (last >= 0xD800 && last <= 0xDFFF)
                last = 0xE000;
            codes << last;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()),
                                     codes.size());
        }
    }
    return {};
}

} // namespace

QString PrefixMatch::likePattern(const QString& storedPrefix) {
    QString pattern;
    for (const QChar c : storedPrefix) {
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

PrefixMatch::PrefixMatch(const QString& column, const QString& storedPrefix) {
    QStringList ranges;
    for (const QString& head : caseVariants(storedPrefix.left(kRangeChars))) {
        const QString upper = upperBound(head);
        if (upper.isEmpty()) {
            ranges << QStringLiteral("%1 >= ?").arg(column);
            m_params << head;
        } else {
            ranges << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
            m_params << head << upper;
        }
    }
    m_condition = QStringLiteral("(%1) AND %2 LIKE ? ESCAPE '\\'")
                      .arg(ranges.join(QStringLiteral(" OR ")), column);
    m_params << likePattern(storedPrefix);
}
