#pragma once

#include "fw/PageStyle.h"
#include "fw/TextWidths.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QFont;

namespace fw {

// A page to draw a report on, in points (1/72 inch) of its printable area, measured from its top
// left corner downwards. Every surface lays out and measures text alike (one measuring font
// without hinting), so a report makes the same draws on paper, in the preview and when it only
// counts pages. Settings (font, size, styles, colour, pen width) stay in force until changed.
class PageSurface {
public:
    // Told every draw a surface makes, as one line of text (tests compare surfaces by it).
    using Tap = std::function<void(const QString& draw)>;
    // A line of text about to be drawn: the box it takes runs from its ascent to its descent. Its
    // width is measured only when the box is asked for.
    class TextLine {
    public:
        TextLine(const PageSurface& surface, const QString& text, double x, double top,
                 double height)
            : m_surface(surface), m_text(text), m_x(x), m_top(top), m_height(height) {}
        double top() const { return m_top; }
        double bottom() const { return m_top + m_height; }
        QRectF box() const { return QRectF(m_x, m_top, m_surface.StringWidth(m_text), m_height); }

    private:
        const PageSurface& m_surface;
        const QString& m_text;
        double m_x;
        double m_top;
        double m_height;
    };
    // Asked with each line of a text before it is drawn: a line it refuses is not drawn, nor any
    // line after it.
    using LineCheck = std::function<bool(const TextLine& line)>;
    // A text is drawn up to this many characters; what follows would lie off any page.
    static constexpr int kMaxDrawnCharacters = 20000;

    PageSurface(int width, int height);
    virtual ~PageSurface();
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    const PageStyle& style() const { return m_style; }
    // "System" is the desktop's font. Sizes are held within 1 to 1000 points, pen widths
    // within 0 to 100.
    void setTextFont(const QString& family);
    void setTextSize(double size);
    void setBold(bool on) { m_style.bold = on; }
    void setItalic(bool on) { m_style.italic = on; }
    void setUnderline(bool on) { m_style.underline = on; }
    void setForeColor(int red, int green, int blue);
    void setPenWidth(int width);
    void resetStyle() { m_style = PageStyle(); }
    void setStyle(const PageStyle& style) { m_style = style; }

    // The text with its first baseline at y; lines end at CR and LF, and with wrap > 0 at that
    // width (at word boundaries where there are any). Lines below the page are not drawn. Gives
    // the number of the text's characters drawn or passed over: all of them, unless the check
    // refused a line, which then begins at that number.
    qsizetype DrawString(const QString& text, int x, int y, int wrap, const LineCheck& check = {});
    // The line; gives the box its stroke covers.
    QRectF DrawLine(int x1, int y1, int x2, int y2);
    // The picture at its own size with its top left corner at (x, y); with a source size, the
    // source rectangle of that size from the picture's top left corner is scaled onto it. Gives
    // the box it covers (empty when there is no picture).
    QRectF DrawPicture(const QImage& picture, int x, int y, int sourceWidth = 0,
                       int sourceHeight = 0);
    void ClearRect(int x, int y, int width, int height);
    void NextPage();

    // While the surface holds, its draws and new pages are kept instead of made: release() makes
    // them as they came, each in the style it was drawn in, and drop() forgets them. The style
    // set last stays in force either way.
    void hold() { m_holding = true; }
    void release();
    void drop();

    // The lines a text is drawn in before any wrap: it breaks at CR LF, CR and LF. A page shows
    // a tab as a blank.
    static QStringList TextLines(const QString& text);

    // The width of the text in the current font, all on one line.
    double StringWidth(const QString& text) const;
    // The height the text takes when drawn with that wrap width: its lines times the line
    // spacing of the current font.
    double StringHeight(const QString& text, int wrap) const;
    // The lines the text takes when drawn with that wrap width.
    qint64 StringLines(const QString& text, int wrap) const;

    void setTap(Tap tap) { m_tap = std::move(tap); }

    // The font that measures: its size in points is its size in the surface's units.
    static QFont measuringFont(const PageStyle& style);

protected:
    virtual void paintText(const QString& text, const QPointF& baseline) = 0;
    virtual void paintLine(const QPointF& from, const QPointF& to) = 0;
    virtual void paintPicture(const QImage& picture, const QRectF& target,
                              const QRectF& source) = 0;
    virtual void paintClear(const QRectF& area) = 0;
    virtual void advancePage() = 0;

private:
    // Gives where in the paragraph the line that the check refused begins, -1 when none was.
    qsizetype drawLines(const QString& paragraph, double x, double& baseline, int wrap,
                        const LineCheck& check);
    // Calls line with the start and length of each line of the paragraph wrapped at wrap, until
    // line gives false.
    void forEachLine(const QString& paragraph, int wrap,
                     const std::function<bool(int start, int length)>& line) const;
    // The line without its trailing blanks.
    void drawOneLine(const QString& shown, double x, double baseline);
    // A draw or a new page, as the tap is told it and as it is painted.
    struct Draw {
        enum class Kind { Text, Line, Picture, Clear, Page } kind;
        PageStyle style;
        // Made only for a tap.
        QString told;
        QString text;
        QPointF from;
        QPointF to;
        QImage picture;
        QRectF target;
        QRectF source;
    };
    // Makes the draw, or keeps it while the surface holds.
    void put(Draw draw);
    void make(const Draw& draw);
    void tell(const QString& draw) const;
    QString styleText() const;

    int m_width;
    int m_height;
    PageStyle m_style;
    Tap m_tap;
    mutable TextWidths m_widths;
    bool m_holding = false;
    std::vector<Draw> m_held;
};

} // namespace fw
