/*
 * Paints a page surface's draws with a QPainter whose scale makes one unit one point on the
 * device; paint calls outside begin() and end() do nothing.
 */
#include "fw/PainterSurface.h"

#include <QImage>
#include <QPaintDevice>

namespace fw {

PainterSurface::~PainterSurface() {
    end();
}

bool PainterSurface::begin(QPaintDevice& device) {
    end();
    if (!m_painter.begin(&device))
        return false;
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // At 600 dots per inch the factor is 600 / 72 = 8.33, so 72 units cover one inch.
    m_painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    return true;
}

void PainterSurface::end() {
    if (m_painter.isActive())
        m_painter.end();
}

void PainterSurface::applyPen() {
    // A width of 0 gives Qt's cosmetic pen, one dot wide at any scale.
    QPen pen(style().color);
    pen.setWidthF(style().penWidth);
    m_painter.setPen(pen);
}

void PainterSurface::paintText(const QString& text, const QPointF& baseline) {
    if (!m_painter.isActive())
        return;
    // The measuring font is sized for 72 dots per inch; the painter's scale does the rest.
    QFont font = measuringFont(style());
    // Qt already sizes a font by the device's resolution, and the scale would enlarge it again: 12
    // points at 600 dots per inch become 1.44 here, which Qt makes 12 units and the scale 100
    // dots, a sixth of an inch.
    font.setPointSizeF(style().size * 72.0 / m_painter.device()->logicalDpiY());
    m_painter.setFont(font);
    applyPen();
    m_painter.drawText(baseline, text);
}

void PainterSurface::paintLine(const QPointF& from, const QPointF& to) {
    if (!m_painter.isActive())
        return;
    applyPen();
    m_painter.drawLine(from, to);
}

void PainterSurface::paintPicture(const QImage& picture, const QRectF& target,
                                  const QRectF& source) {
    if (m_painter.isActive())
        m_painter.drawImage(target, picture, source);
}

void PainterSurface::paintClear(const QRectF& area) {
    if (m_painter.isActive())
        m_painter.fillRect(area, Qt::white);
}

} // namespace fw
