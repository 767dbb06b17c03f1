#include "report/authoring/CReportsSyntaxHighlighting.h"

#include "report/authoring/SourceText.h"

#include <QColor>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int kLineBytes = 1000;
// Longer than every word of the catalogue (its fields hold at most 40 bytes).
constexpr qsizetype kLongestWord = 40;
const QLatin1Char kLineEnd('\n');

enum Colour : qint8 { kUntouched = -1, kBlack, kCommand, kField, kBlock, kComment };

QColor colourOf(Colour colour) {
    switch (colour) {
    case kCommand:
        return QColor(0, 0, 255);
    case kField:
        return QColor(255, 0, 0);
    case kBlock:
        return QColor(255, 127, 36);
    case kComment:
        return QColor(0, 200, 0);
    default:
        return QColor(0, 0, 0);
    }
}

QString folded(QString text) {
    for (QChar& c : text)
        c = c.toCaseFolded();
    return text;
}

// A line as the cache keeps it: its first 1000 UTF-8 bytes, never half a character.
QString cut(const QString& line) {
    if (line.size() * 3 <= kLineBytes)
        return line;
    const QByteArray bytes = line.toUtf8();
    if (bytes.size() <= kLineBytes)
        return line;
    qsizetype end = kLineBytes;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    return QString::fromUtf8(bytes.left(end));
}

// The colours that one pass over a stretch of the text gives, by 0-based position; they go into
// the document together at the end, a run of one colour at a time. Only the part of the text
// that the pass can reach is folded and kept: a key release costs its line, not the text.
class Paint {
public:
    Paint(const QString& text, qsizetype begin, qsizetype end)
        : m_text(text), m_begin(begin), m_folded(folded(text.mid(begin, end - begin))),
          m_colours(end - begin, kUntouched) {}

    int size() const { return int(m_text.size()); }
    const QString& text() const { return m_text; }

    void colour(qsizetype from, qsizetype count, Colour colour) {
        const qsizetype begin = std::max<qsizetype>(from - m_begin, 0);
        const qsizetype end = std::min<qsizetype>(from + count - m_begin, m_colours.size());
        for (qsizetype i = begin; i < end; ++i)
            m_colours[i] = colour;
    }

    // The first occurrence of the (folded) word that begins at or after from and no later than
    // last; -1 when there is none. The search stops where no such occurrence could end.
    qsizetype find(const QString& word, qsizetype from, qsizetype last) const {
        from -= m_begin;
        last -= m_begin;
        if (word.isEmpty() || from > last || from >= m_folded.size())
            return -1;
        const qsizetype end = std::min(m_folded.size(), last + word.size());
        const qsizetype at = QStringView(m_folded).first(end).indexOf(word, from);
        return at < 0 ? -1 : at + m_begin;
    }

    void applyTo(QTextDocument& document) const {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        qsizetype i = 0;
        while (i < m_colours.size()) {
            const qint8 colour = m_colours[i];
            qsizetype end = i + 1;
            while (end < m_colours.size() && m_colours[end] == colour)
                ++end;
            if (colour != kUntouched) {
                QTextCharFormat format;
                format.setForeground(colourOf(Colour(colour)));
                cursor.setPosition(int(m_begin + i));
                cursor.setPosition(int(m_begin + end), QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(format);
            }
            i = end;
        }
        cursor.endEditBlock();
    }

private:
    QString m_text;
    qsizetype m_begin;
    QString m_folded;
    QList<qint8> m_colours;
};

// Every character from a through b is black; from a to the end when no line end follows a.
void SyntaxHighlightingSetColorBack(Paint& paint, qsizetype a, qsizetype b) {
    if (paint.text().indexOf(kLineEnd, a) < 0)
        b = paint.size() - 1;
    paint.colour(a, b - a + 1, kBlack);
}

// Every occurrence of a word that begins from a through b takes the colour for the word's
// length.
template <typename Record, typename Word>
void colourWords(Paint& paint, const std::vector<Record>& records, Word word, Colour colour,
                 qsizetype a, qsizetype b) {
    for (std::size_t i = 1; i < records.size(); ++i) {
        const QString key = folded((records[i].*word)());
        for (qsizetype d = paint.find(key, a, b); d >= 0; d = paint.find(key, d + 1, b))
            paint.colour(d, records[i].iLength, colour);
    }
}

// A field runs through its closing ">" when that lies within the stretch: a field with
// arguments is red as a whole.
void SyntaxHighlightingSetFields(Paint& paint, const std::vector<stFields>& fields, qsizetype a,
                                 qsizetype b) {
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const QString key = folded(fields[i].sField());
        for (qsizetype d = paint.find(key, a, b); d >= 0; d = paint.find(key, d + 1, b)) {
            const qsizetype close = QStringView(paint.text())
                                        .first(std::min<qsizetype>(b + 1, paint.size()))
                                        .indexOf(QLatin1Char('>'), d);
            const bool closed = close >= 0;
            paint.colour(d, closed ? close - d + 1 : fields[i].iLength, kField);
        }
    }
}

// "//" turns the rest of its line green, line end included.
void SyntaxHighlightingSetComments(Paint& paint, qsizetype a, qsizetype b) {
    const QString marker = QStringLiteral("//");
    for (qsizetype g = paint.find(marker, a, b); g >= 0; g = paint.find(marker, g + 1, b)) {
        const qsizetype end = paint.text().indexOf(kLineEnd, g);
        paint.colour(g, (end < 0 ? paint.size() - 1 : end) - g + 1, kComment);
    }
}

} // namespace

void CReportsSyntaxHighlighting::SyntaxHighlighting(QTextDocument& text) {
    const QString source = SourceText(text);
    if (oLines.size() == 1)
        SyntaxHighlightingGetInformations(source);
    if (!IsCompleteHighlighted) {
        SyntaxHighlightingLine(text, source);
        IsCompleteHighlighted = true;
        return;
    }
    if (!SyntaxHighlightingGetChangedLine(source).isEmpty())
        SyntaxHighlightingLine(text, source);
}

void CReportsSyntaxHighlighting::SyntaxHighlightingInit() {
    oLines.resize(1);
    iChangedLine = 0;
}

void CReportsSyntaxHighlighting::SyntaxHighlightingGetInformations(const QString& text) {
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(kLineEnd); end >= 0; end = text.indexOf(kLineEnd, start)) {
        SyntaxHighlightingAddLine(text.mid(start, end - start + 1));
        start = end + 1;
    }
    SyntaxHighlightingAddLine(text.mid(start));
}

void CReportsSyntaxHighlighting::SyntaxHighlightingAddLine(const QString& line) {
    AddLine.iLine = qint32(oLines.size());
    AddLine.sLine = cut(line);
    AddLine.iStart = 0;
    AddLine.iEnd = 0;
    oLines.push_back(AddLine);
}

// Compares the text's lines with the cache from the top; the first that differs is stored and
// becomes the changed line (1-based positions u through p, p at its line end). Lines below the
// last cached one are not looked at.
QString CReportsSyntaxHighlighting::SyntaxHighlightingGetChangedLine(const QString& text) {
    const qsizetype length = text.size();
    const auto lineEndFrom = [&](qsizetype from) {
        const qsizetype at = from <= length ? text.indexOf(kLineEnd, from) : -1;
        return at < 0 ? length : at;
    };
    qsizetype u = 0;
    qsizetype p = lineEndFrom(0);
    for (std::size_t i = 1; i < oLines.size(); ++i) {
        const QStringView line =
            u < length ? QStringView(text).mid(u, std::min(p, length - 1) - u + 1) : QStringView();
        if (line.compare(oLines[i].sLine, Qt::CaseInsensitive) != 0) {
            const QString changed = line.toString();
            if (changed == QString(kLineEnd)) {
                // An emptied line: the cache starts over from the whole text, nothing is coloured.
                SyntaxHighlightingInit();
                SyntaxHighlightingGetInformations(text);
                iChangedLine = 0;
                return changed;
            }
            oLines[i].sLine = cut(changed);
            oLines[i].iStart = qint32(u + 1);
            oLines[i].iEnd = qint32(p + 1);
            if (p == u) {
                oLines.erase(oLines.begin() + qsizetype(i));
                iChangedLine = 0;
            } else {
                iChangedLine = int(i);
            }
            return changed;
        }
        u = p + 1;
        p = lineEndFrom(u);
    }
    return QString();
}

void CReportsSyntaxHighlighting::SyntaxHighlightingLine(QTextDocument& document,
                                                        const QString& text) {
    const stLines& line = oLines[std::size_t(iChangedLine)];
    if (line.iStart == 0 && line.iEnd == 0) {
        if (!IsCompleteHighlighted)
            Highlight(document, text, 1, int(text.size()));
        return;
    }
    Highlight(document, text, line.iStart, line.iEnd);
}

// Colours the characters from first through last (1-based); a later pass overwrites an earlier.
void CReportsSyntaxHighlighting::Highlight(QTextDocument& document, const QString& text, int first,
                                           int last) {
    if (text.isEmpty() || first < 1 || first > text.size())
        return;
    const qsizetype a = first - 1;
    const qsizetype b = last - 1;
    // A pass reaches from a to a word's length past b, or to the end of a last line.
    const qsizetype reach = text.indexOf(kLineEnd, a) < 0 ? text.size() : b + 1 + kLongestWord;
    Paint paint(text, a, std::min(reach, text.size()));
    paint.colour(a, 1, kBlack);
    SyntaxHighlightingSetColorBack(paint, a, b);
    colourWords(paint, oCommandos, &stCommandos::sCommando, kCommand, a, b);
    SyntaxHighlightingSetFields(paint, oFields, a, b);
    colourWords(paint, oBlocks, &stBlocks::sBlock, kBlock, a, b);
    SyntaxHighlightingSetComments(paint, a, b);
    paint.applyTo(document);
}
