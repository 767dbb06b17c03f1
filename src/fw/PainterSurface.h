#pragma once

#include "fw/PageSurface.h"

#include <QPainter>

class QPaintDevice;

namespace fw {

// A page surface that paints with a QPainter on a printer page or a picture. Its units are
// points whatever the device's resolution.
class PainterSurface : public PageSurface {
public:
    using PageSurface::PageSurface;
    ~PainterSurface() override;

protected:
    // Starts painting on the device (ending the painting on an earlier one); false when the
    // device takes no painter.
    bool begin(QPaintDevice& device);
    void end();
    QPainter& painter() { return m_painter; }

    void paintText(const QString& text, const QPointF& baseline) override;
    void paintLine(const QPointF& from, const QPointF& to) override;
    void paintPicture(const QImage& picture, const QRectF& target, const QRectF& source) override;
    void paintClear(const QRectF& area) override;

private:
    void applyPen();

    QPainter m_painter;
};

} // namespace fw
