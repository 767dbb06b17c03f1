/*
 * Measures and breaks text, and turns each drawing call into a Draw record that carries its own
 * copy of the style. put() hands the record to make() at once or, while m_holding is set, queues
 * it in m_held; release() later makes the queued draws in order and drop() discards them. make()
 * tells the tap and calls the matching paint method. Text goes from DrawString through drawLines
 * and forEachLine to drawOneLine, and StringLines counts with the same forEachLine, so measured
 * and drawn text break alike.
 */
#include "fw/PageSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace fw {
namespace {

// Coordinates and widths far off any page are held here, so that no arithmetic on them
// overflows and no layout runs for nothing.
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxFamilyLength = 200;

double coordinate(int value) {
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

// The device all surfaces measure on: 72 dots per inch, so a point is a dot.
QPaintDevice& measuringDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 2835 dots per metre times 0.0254 is 72.009 dots per inch.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

const QRegularExpression& lineEnds() {
    // The pair is tried first, so a carriage return with its line feed counts as one line end, not
    // two.
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    return ends;
}

// A page shows a tab as a blank.
QString tabsAsBlanks(QString text) {
    // One character replaces one, so positions in the result hold for the caller's text as well.
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString number(double value) {
    return QString::number(value, 'f', 2);
}

QString withoutTrailingSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

} // namespace

PageSurface::PageSurface(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

PageSurface::~PageSurface() = default;

void PageSurface::setTextFont(const QString& family) {
    m_style.font = family.left(kMaxFamilyLength);
}

void PageSurface::setTextSize(double size) {
    // Infinity and NaN fall back to 12 before the clamp, which would let NaN through.
    m_style.size = std::isfinite(size) ? std::clamp(size, 1.0, 1000.0) : 12.0;
}

void PageSurface::setForeColor(int red, int green, int blue) {
    m_style.color =
        QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

void PageSurface::setPenWidth(int width) {
    m_style.penWidth = std::clamp(width, 0, 100);
}

QFont PageSurface::measuringFont(const PageStyle& style) {
    // The name "System", in upper or lower case, is replaced by the platform's general font
    // family.
    QFont font(style.font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
                   ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                   : style.font);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QStringList PageSurface::TextLines(const QString& text) {
    const QString drawn = tabsAsBlanks(text.left(kMaxDrawnCharacters));
    // Empty text gives one empty line, and a line end at the close adds one more: "a" with a line
    // feed gives "a" and an empty line.
    if (!drawn.contains(QLatin1Char('\r')) && !drawn.contains(QLatin1Char('\n')))
        return {drawn};
    return drawn.split(lineEnds());
}

double PageSurface::StringWidth(const QString& text) const {
    const QFont font = measuringFont(m_style);
    if (const std::optional<double> known = m_widths.find(font, text))
        return *known;
    const double width =
        QFontMetricsF(font, &measuringDevice()).horizontalAdvance(tabsAsBlanks(text));
    m_widths.keep(font, text, width);
    return width;
}

// Returns the text's length when done, or the position of the first line that check refused, so
// the caller can go on from there. In "ab", carriage return, line feed, "cd" the second paragraph
// starts at 4; refusing its first line returns 4 + 0 = 4.
qsizetype PageSurface::DrawString(const QString& text, int x, int y, int wrap,
                                  const LineCheck& check) {
    double baseline = coordinate(y);
    const double spacing = QFontMetricsF(measuringFont(m_style), &measuringDevice()).lineSpacing();
    const QString drawn = tabsAsBlanks(text.left(kMaxDrawnCharacters));
    qsizetype start = 0;
    for (QRegularExpressionMatchIterator ends = lineEnds().globalMatch(drawn);;) {
        const QRegularExpressionMatch end =
            ends.hasNext() ? ends.next() : QRegularExpressionMatch();
        const qsizetype stop = end.hasMatch() ? end.capturedStart() : drawn.size();
        // More than a line below the page nothing more would show, so the rest counts as drawn.
        if (baseline > m_height + spacing)
            return text.size();
        const qsizetype refused = drawLines(drawn.mid(start, stop - start), coordinate(x), baseline,
                                            std::clamp(wrap, 0, kMaxCoordinate), check);
        if (refused >= 0)
            return start + refused;
        if (!end.hasMatch())
            return text.size();
        start = end.capturedEnd();
    }
}

double PageSurface::StringHeight(const QString& text, int wrap) const {
    return double(StringLines(text, wrap)) *
           QFontMetricsF(measuringFont(m_style), &measuringDevice()).lineSpacing();
}

// Each paragraph gives at least one line, so an empty text counts 1 and StringHeight gives it one
// line spacing.
qint64 PageSurface::StringLines(const QString& text, int wrap) const {
    qint64 lines = 0;
    for (const QString& paragraph : TextLines(text))
        forEachLine(paragraph, std::clamp(wrap, 0, kMaxCoordinate), [&lines](int, int) {
            ++lines;
            return true;
        });
    return lines;
}

qsizetype PageSurface::drawLines(const QString& paragraph, double x, double& baseline, int wrap,
                                 const LineCheck& check) {
    const QFontMetricsF metrics(measuringFont(m_style), &measuringDevice());
    qsizetype refused = -1;
    forEachLine(paragraph, wrap, [&](int start, int length) {
        // A wrapped line includes the blank it was broken at, which is not drawn; start still
        // counts in the untrimmed paragraph.
        const QString shown = withoutTrailingSpace(paragraph.mid(start, length));
        // The check is asked before the line is drawn, so a refused line leaves no mark. Blank
        // lines are not put to it but still move the baseline down.
        if (check && !shown.isEmpty() &&
            !check(TextLine(*this, shown, x, baseline - metrics.ascent(),
                            metrics.ascent() + metrics.descent()))) {
            refused = start;
            return false;
        }
        drawOneLine(shown, x, baseline);
        baseline += metrics.lineSpacing();
        return baseline <= m_height + metrics.lineSpacing();
    });
    return refused;
}

void PageSurface::forEachLine(const QString& paragraph, int wrap,
                              const std::function<bool(int, int)>& line) const {
    if (wrap <= 0 || paragraph.isEmpty()) {
        line(0, int(paragraph.size()));
        return;
    }
    QTextLayout layout(paragraph, measuringFont(m_style), &measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine each = layout.createLine(); each.isValid(); each = layout.createLine()) {
        // The line's length is known only after its width is set; the next createLine() goes on
        // where this one ended.
        each.setLineWidth(wrap);
        if (!line(each.textStart(), each.textLength()))
            break;
    }
    layout.endLayout();
}

void PageSurface::drawOneLine(const QString& shown, double x, double baseline) {
    // On a page 800 high with size 12, a baseline past 824 is not drawn.
    if (shown.isEmpty() || baseline > m_height + m_style.size * 2)
        return;
    // The words for the tap are composed only when there is a tap. All values go into one arg()
    // call, so a %1 within the drawn text stays as it is.
    put({.kind = Draw::Kind::Text,
         .style = m_style,
         .told = m_tap ? QStringLiteral("text %1,%2 %3 \"%4\"")
                             .arg(number(x), number(baseline), styleText(), shown)
                       : QString(),
         .text = shown,
         .from = QPointF(x, baseline)});
}

QRectF PageSurface::DrawLine(int x1, int y1, int x2, int y2) {
    const QPointF from(coordinate(x1), coordinate(y1));
    const QPointF to(coordinate(x2), coordinate(y2));
    put({.kind = Draw::Kind::Line,
         .style = m_style,
         .told = m_tap ? QStringLiteral("line %1,%2 %3,%4 %5")
                             .arg(number(from.x()), number(from.y()), number(to.x()),
                                  number(to.y()), styleText())
                       : QString(),
         .from = from,
         .to = to});
    // A pen of width 0 still draws a hairline.
    const double half = std::max(m_style.penWidth, 1) / 2.0;
    // Normalizing puts the corners in order for a line drawn leftwards or upwards. From 10,20 to
    // 50,20 with pen 3, half is 1.5 and the area runs from 8.5,18.5 to 51.5,21.5.
    return QRectF(from, to).normalized().adjusted(-half, -half, half, half);
}

QRectF PageSurface::DrawPicture(const QImage& picture, int x, int y, int sourceWidth,
                                int sourceHeight) {
    if (picture.isNull())
        return QRectF();
    const QRectF target(coordinate(x), coordinate(y), picture.width(), picture.height());
    // The target keeps the picture's own size; the source size only picks what fills it. A 100 by
    // 80 picture with source 50 by 40 has its top left quarter as the source for 100 by 80. If
    // either size is 0 or less, the whole picture is the source.
    const bool scaled = sourceWidth > 0 && sourceHeight > 0;
    const QRectF source = scaled ? QRectF(0, 0, std::min(sourceWidth, kMaxCoordinate),
                                          std::min(sourceHeight, kMaxCoordinate))
                                 : QRectF(picture.rect());
    put({.kind = Draw::Kind::Picture,
         .style = m_style,
         .told = m_tap ? QStringLiteral("picture %1x%2 at %3,%4 from %5x%6")
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(number(target.x()), number(target.y()), number(source.width()),
                                  number(source.height()))
                       : QString(),
         .picture = picture,
         .target = target,
         .source = source});
    return target;
}

void PageSurface::ClearRect(int x, int y, int width, int height) {
    const QRectF area(coordinate(x), coordinate(y), std::clamp(width, 0, kMaxCoordinate),
                      std::clamp(height, 0, kMaxCoordinate));
    put({.kind = Draw::Kind::Clear,
         .style = m_style,
         .told = m_tap ? QStringLiteral("clear %1,%2 %3x%4")
                             .arg(number(area.x()), number(area.y()), number(area.width()),
                                  number(area.height()))
                       : QString(),
         .target = area});
}

void PageSurface::NextPage() {
    // A page change is queued like any draw, so held draws keep their place before or after it.
    put({.kind = Draw::Kind::Page, .style = m_style, .told = QStringLiteral("page")});
}

void PageSurface::release() {
    m_holding = false;
    // make() overwrites m_style with each draw's style, so the style in force now is saved and put
    // back after.
    const PageStyle last = m_style;
    for (const Draw& draw : m_held)
        make(draw);
    m_held.clear();
    m_style = last;
}

void PageSurface::drop() {
    m_holding = false;
    // Style changes made while holding stay in force.
    m_held.clear();
}

void PageSurface::put(Draw draw) {
    if (m_holding)
        m_held.push_back(std::move(draw));
    else
        make(draw);
}

// A surface paints in the style in force; a kept draw is made in the one it was drawn in.
void PageSurface::make(const Draw& draw) {
    m_style = draw.style;
    // The tap hears of a draw when it is made, so a held draw is told at release and a dropped one
    // not at all.
    tell(draw.told);
    switch (draw.kind) {
    case Draw::Kind::Text:
        paintText(draw.text, draw.from);
        break;
    case Draw::Kind::Line:
        paintLine(draw.from, draw.to);
        break;
    case Draw::Kind::Picture:
        paintPicture(draw.picture, draw.target, draw.source);
        break;
    case Draw::Kind::Clear:
        paintClear(draw.target);
        break;
    case Draw::Kind::Page:
        advancePage();
        break;
    }
}

void PageSurface::tell(const QString& draw) const {
    if (m_tap)
        m_tap(draw);
}

QString PageSurface::styleText() const {
    // Gives for instance "System 12.00 bold #000000 pen 1".
    return QStringLiteral("%1 %2%3%4%5 %6 pen %7")
        .arg(m_style.font, number(m_style.size), m_style.bold ? QStringLiteral(" bold") : QString(),
             m_style.italic ? QStringLiteral(" italic") : QString(),
             m_style.underline ? QStringLiteral(" underline") : QString(), m_style.color.name())
        .arg(m_style.penWidth);
}

} // namespace fw
