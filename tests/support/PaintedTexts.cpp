/*
 * Renders a widget onto a paint device that draws nothing and whose engine writes down each text
 * item with its font and place. paintedTexts owns the list, the surface holds the engine, and the
 * engine appends to the list by reference, so the list must outlive the surface. fieldTextCut
 * judges a line edit from such a recording instead of from font metrics.
 */
#include "support/PaintedTexts.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextItem>
#include <QWidget>

namespace {

// Takes down the texts a painter draws and nothing else: the texts arrive as the characters and
// the font the painter was given, before they become glyphs.
class TextRecorder : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating what an engine lacks, so that drawing
    // calls arrive here in their own form.
    explicit TextRecorder(QList<PaintedText>& texts)
        : QPaintEngine(QPaintEngine::AllFeatures), m_texts(texts) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        // The item's point is in the painter's logical coordinates, which a child or a delegate
        // may have shifted; the device transform brings it to those of the rendered widget.
        const QTransform toWidget = painter()->deviceTransform();
        // y grows downwards, so the top lies above the baseline: a baseline at 20 with ascent 12
        // and descent 3 gives an extent from 8 to 23.
        const QRectF extent(point.x(), point.y() - item.ascent(), item.width(),
                            item.ascent() + item.descent());
        m_texts.append({item.text(), item.font(), toWidget.map(point), toWidget.mapRect(extent)});
    }

private:
    QList<PaintedText>& m_texts;
};

// A surface of the widget's size and the screen's resolution that only records texts.
class TextSurface : public QPaintDevice {
public:
    TextSurface(const QSize& size, QList<PaintedText>& texts) : m_size(size), m_engine(texts) {}
    ~TextSurface() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres follow from pixels and resolution, 25.4 to the inch: 192 pixels at 96
            // dpi are 50.8, rounded to 51.
            return qRound(m_size.width() * 25.4 / dpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / dpi);
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale, so the scale itself means a ratio of 1, in
            // agreement with the case above.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const but has to hand out a pointer through which the
    // engine can be changed.
    mutable TextRecorder m_engine;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget& widget) {
    QList<PaintedText> texts;
    TextSurface surface(widget.size(), texts);
    widget.render(&surface);
    return texts;
}

QString fieldTextCut(QLineEdit& field) {
    QString painted;
    QRectF extent;
    for (const PaintedText& text : paintedTexts(field)) {
        // The text may arrive in several items, so their characters are joined and their extents
        // united; united() ignores the null rectangle it starts with.
        painted += text.text;
        extent = extent.united(text.extent);
    }
    if (!painted.contains(field.text()))
        return QStringLiteral("paints \"%1\" for \"%2\"").arg(painted, field.text());
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field)
                         : 0;
    const double left = frame;
    const double right = field.width() - frame;
    // Reaching the frame's inner edge still fits. With a width of 100 and a frame of 2 the text
    // may span 2 to 98, so one from 4 to 99 is reported.
    if (extent.left() >= left && extent.right() <= right)
        return QString();
    return QStringLiteral("\"%1\" spans %2 to %3 in a frame from %4 to %5")
        .arg(field.text())
        .arg(extent.left())
        .arg(extent.right())
        .arg(left)
        .arg(right);
}
