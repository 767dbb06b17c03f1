/*
 * Paints preview pages into images: painting on one image has to end before the next image takes
 * its place, and again before the last one is destroyed.
 */
#include "fw/PreviewPages.h"

#include <algorithm>

namespace fw {

PreviewPages::PreviewPages(int width, int height, double scale)
    : PainterSurface(width, height), m_scale(std::clamp(scale, 0.1, 8.0)) {
    m_current = blankPage();
    begin(m_current);
}

PreviewPages::~PreviewPages() {
    end(); // before the page it paints on goes
}

QImage PreviewPages::blankPage() const {
    QImage page(qRound(Width() * m_scale), qRound(Height() * m_scale),
                QImage::Format_ARGB32_Premultiplied);
    // At scale 1 this gives 72 / 0.0254, rounded to 2835 dots per metre: one pixel per point.
    const int dotsPerMeter = qRound(72 * m_scale / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    return page;
}

void PreviewPages::advancePage() {
    end();
    if (m_pages == 1)
        m_first = m_current;
    ++m_pages;
    m_current = blankPage();
    begin(m_current);
}

} // namespace fw
