#include "report/engine/CReportGenerator.h"

#include "fw/PageSurface.h"
#include "fw/Regional.h"
#include "report/engine/ReportLine.h"
#include "report/engine/ReportNumbers.h"

#include <QImageReader>
#include <QRectF>
#include <algorithm>
#include <cmath>

// The commands that draw text, lines and pictures, set the font and the pen, and move the
// position. Every command returns the empty text.

namespace {

// Pictures larger than this are not drawn: a template must not make the program read a picture
// that fills the memory.
constexpr qint64 kMaxPicturePixels = 25'000'000;
constexpr int kMaxPictureSide = 20000;

const QChar kQuote = QLatin1Char('"');

QString trimmedValue(const ReportLine& line) {
    return ReportNumbers::afterEquals(line.text()).trimmed();
}

// "True" or "False", letter case ignored; anything else leaves the setting as it was.
void setSwitch(const ReportLine& line, const std::function<void(bool)>& set) {
    const QString value = trimmedValue(line);
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        set(true);
    else if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        set(false);
}

// The text between the first and the second quote (of the template), empty when there are not
// two.
QString firstQuoted(const ReportLine& line, int* end = nullptr) {
    const int open = line.findChar(kQuote);
    const int shut = open >= 0 ? line.findChar(kQuote, open + 1) : -1;
    if (end)
        *end = shut >= 0 ? shut : open;
    return shut >= 0 ? line.text().mid(open + 1, shut - open - 1) : QString();
}

// The value after "=" as one of the words, letter case ignored, gives the format it stands for.
void setByWord(const ReportLine& line,
               std::initializer_list<std::pair<const char*, const char*>> words, QString& format) {
    const QString value = trimmedValue(line);
    for (const auto& [word, meaning] : words)
        if (value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            format = QString::fromUtf8(meaning);
}

bool isSafePictureName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

} // namespace

QString CReportGenerator::KDrawString(const ReportLine& line, bool pass) {
    // The text lies between the first and the last quote; it may hold quotes itself.
    const int open = line.findChar(kQuote);
    const int shut = line.findLastChar(kQuote);
    const QString text = shut > open ? line.text().mid(open + 1, shut - open - 1) : QString();
    const int after = std::max(shut, 0);
    const int x = ReportNumbers::afterComma(line.text(), after, 1);
    const int y = ReportNumbers::afterComma(line.text(), after, 2);
    const int wrap = ReportNumbers::afterComma(line.text(), after, 3);
    moveBelow(y <= oGraphic->Height() ? drawText(text, x, y, wrap, pass) : text, wrap);
    return QString();
}

// Draws the text and gives the part of it on the page where it ends. A row's text at the
// position that reaches the header's or footer's boxes or the page's foot with a line after its
// first goes on at the position of a new page; a trial, and a text without room for its first
// line, draw it whole where they are.
QString CReportGenerator::drawText(const QString& text, int x, int y, int wrap, bool pass) {
    QString rest = text;
    for (;;) {
        bool goesOn = !m_run.rowTrial && y == m_run.iKVHTPos;
        int lines = 0;
        const qsizetype drawn =
            oGraphic->DrawString(rest, x, y, wrap, [&](const fw::PageSurface::TextLine& line) {
                if (placed(line)) {
                    ++lines;
                    return true;
                }
                if (goesOn && lines > 0)
                    return false;
                goesOn = false;
                return true;
            });
        if (drawn >= rest.size())
            return rest;
        // Beyond what a surface draws of a text, nothing goes on either.
        rest = rest.left(fw::PageSurface::kMaxDrawnCharacters).mid(drawn);
        NextPage(pass);
        y = m_run.iKVHTPos;
    }
}

// Notes where a draw came: the header's and footer's boxes are kept for the page, and a row's
// draw that is not clear of them or passes the page's foot spills. Gives whether it had room.
bool CReportGenerator::placed(const QRectF& box) {
    if (m_run.furnitureDepth > 0) {
        m_run.furnitureBoxes.append(box);
        return true;
    }
    return box.isEmpty() ||
           roomFor(box.bottom(),
                   std::none_of(m_run.furnitureBoxes.cbegin(), m_run.furnitureBoxes.cend(),
                                [&box](const QRectF& drawn) { return drawn.intersects(box); }));
}

// A line of text is measured only where a header's or footer's box lies level with it; else its
// height alone tells whether it has room.
bool CReportGenerator::placed(const fw::PageSurface::TextLine& line) {
    const bool level =
        m_run.furnitureDepth > 0 ||
        std::any_of(m_run.furnitureBoxes.cbegin(), m_run.furnitureBoxes.cend(),
                    [&line](const QRectF& drawn) {
                        return drawn.top() <= line.bottom() && drawn.bottom() >= line.top();
                    });
    return level ? placed(line.box()) : roomFor(line.bottom(), true);
}

// Whether a row's draw that ends at bottom, clear of the header's and footer's boxes or not, has
// room; one that has none spills.
bool CReportGenerator::roomFor(double bottom, bool clearOfFurniture) {
    if (m_run.actionLogDepth == 0 || m_run.bPageBreakOff)
        return true;
    const bool clear = clearOfFurniture && bottom <= oGraphic->Height();
    m_run.rowSpilled = m_run.rowSpilled || !clear;
    return clear;
}

// The position goes down a step for each line end in the text (CR LF, CR or LF), and for each of
// its lines wider than the wrap by the rows that line wraps to.
void CReportGenerator::moveBelow(const QString& text, int wrap) {
    const QStringList lines = fw::PageSurface::TextLines(text);
    m_run.iKVHTPos = ReportNumbers::add(m_run.iKVHTPos, qint64(lines.size() - 1) * m_run.iKVHTStep);
    if (wrap <= 0)
        return;
    double rows = 0;
    for (const QString& line : lines)
        if (oGraphic->StringWidth(line) >= wrap)
            rows += wrappedRows(line, wrap);
    if (rows == 0)
        return;
    const double moved = std::trunc(m_run.iKVHTPos + double(m_run.iKVHTStep) * rows);
    m_run.iKVHTPos = ReportNumbers::add(0, qint64(std::clamp(moved, -3e9, 3e9)));
}

// The rows a text wider than its wrap takes beyond its first: its width by the wrap, or, where
// words wrapped early leave lines part empty, the lines it was drawn in less one, so that what
// follows begins below its last line.
double CReportGenerator::wrappedRows(const QString& text, int wrap) const {
    const double lines = double(oGraphic->StringLines(text, wrap));
    return std::max(oGraphic->StringWidth(text) / wrap, lines - 1);
}

QString CReportGenerator::KDrawLine(const ReportLine& line) {
    const qsizetype blank = line.text().indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    const QString text = line.text();
    const int x1 = ReportNumbers::integer(text.mid(blank + 1, 64));
    const int y1 = ReportNumbers::afterComma(text, int(blank), 1);
    const int x2 = ReportNumbers::afterComma(text, int(blank), 2);
    const int y2 = ReportNumbers::afterComma(text, int(blank), 3);
    if (y2 <= oGraphic->Height())
        placed(oGraphic->DrawLine(x1, y1, x2, y2));
    return QString();
}

QString CReportGenerator::KDrawPicture(const ReportLine& line) {
    int shut = -1;
    const QString name = firstQuoted(line, &shut);
    if (name.isEmpty())
        return QString();
    if (!isSafePictureName(name)) {
        guard(QStringLiteral("Der Bildname „%1“ ist nicht zulässig").arg(name.left(80)));
        return QString();
    }
    const int open = line.findChar(kQuote);
    const int x = ReportNumbers::afterComma(line.text(), open, 1);
    const int y = ReportNumbers::afterComma(line.text(), open, 2);
    const int w = ReportNumbers::afterComma(line.text(), open, 3);
    const int h = ReportNumbers::afterComma(line.text(), open, 4);
    if (y > oGraphic->Height())
        return QString();
    QImageReader reader(resourceFolder() + name);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
        return QString();
    const QImage picture = reader.read();
    if (!picture.isNull())
        placed(oGraphic->DrawPicture(picture, x, y, w != 0 && h != 0 ? w : 0,
                                     w != 0 && h != 0 ? h : 0));
    return QString();
}

QString CReportGenerator::KTextFont(const ReportLine& line) {
    int shut = -1;
    const QString font = firstQuoted(line, &shut);
    if (shut > line.findChar(kQuote))
        oGraphic->setTextFont(font);
    return QString();
}

QString CReportGenerator::KTextSize(const ReportLine& line) {
    oGraphic->setTextSize(fw::Regional::readNumber(trimmedValue(line)));
    return QString();
}

QString CReportGenerator::KTextBold(const ReportLine& line) {
    setSwitch(line, [this](bool on) { oGraphic->setBold(on); });
    return QString();
}

QString CReportGenerator::KTextItalic(const ReportLine& line) {
    setSwitch(line, [this](bool on) { oGraphic->setItalic(on); });
    return QString();
}

QString CReportGenerator::KTextUnderLine(const ReportLine& line) {
    setSwitch(line, [this](bool on) { oGraphic->setUnderline(on); });
    return QString();
}

QString CReportGenerator::KPenColor(const ReportLine& line) {
    const QString text = line.text();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const int from = int(std::max<qsizetype>(equals, 0));
    oGraphic->setForeColor(ReportNumbers::integer(trimmedValue(line)),
                           ReportNumbers::afterComma(text, from, 1),
                           ReportNumbers::afterComma(text, from, 2));
    return QString();
}

QString CReportGenerator::KPenWidth(const ReportLine& line) {
    oGraphic->setPenWidth(ReportNumbers::integer(trimmedValue(line)));
    return QString();
}

QString CReportGenerator::KADDPos(const ReportLine& line) {
    m_run.iKVHTPos = ReportNumbers::add(
        m_run.iKVHTPos, ReportNumbers::integer(ReportNumbers::afterEquals(line.text())));
    return QString();
}

QString CReportGenerator::KNPos(const ReportLine& line) {
    m_run.iKVHTNPos = ReportNumbers::integer(ReportNumbers::afterEquals(line.text()));
    return QString();
}

// The format commands take a word of their own and set the form of later date, time and amount
// fields; an unknown word changes nothing.
QString CReportGenerator::KDateFormat(const ReportLine& line) {
    setByWord(line,
              {{"short", "30.05.2003"},
               {"long", "Dienstag, 30. Mai 2003"},
               {"day", "Di, 30. Mai 2003"},
               {"month", "30. Mai 2003"}},
              m_run.sActualDateFormat);
    return QString();
}

QString CReportGenerator::KTimeFormat(const ReportLine& line) {
    setByWord(line,
              {{"short", "hh:mm"},
               {"long", "hh:mm:ss"},
               {"decimal", "Industriestunden"},
               {"minutes", "mm:ss"}},
              m_run.sActualTimeFormat);
    return QString();
}

QString CReportGenerator::KAmountFormat(const ReportLine& line) {
    setByWord(line, {{"short", "short"}, {"long", "long"}, {"complete", "complete"}},
              m_run.sActualAmountFormat);
    return QString();
}
