#pragma once

#include "fw/PageSurface.h"

namespace fw {

// A page that draws nothing: a report counts its pages on it as on paper.
class MeasuringSurface : public PageSurface {
public:
    using PageSurface::PageSurface;

protected:
    void paintText(const QString&, const QPointF&) override {}
    void paintLine(const QPointF&, const QPointF&) override {}
    void paintPicture(const QImage&, const QRectF&, const QRectF&) override {}
    void paintClear(const QRectF&) override {}
    void advancePage() override {}
};

} // namespace fw
