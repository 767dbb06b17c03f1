#pragma once

#include "fw/PainterSurface.h"

#include <QImage>

namespace fw {

// The pages of a preview as pictures of the page's own size (scale pixels per point), not of
// the window that shows them. It keeps the first page and the one being drawn.
class PreviewPages : public PainterSurface {
public:
    PreviewPages(int width, int height, double scale = 1.0);
    ~PreviewPages() override;

    // The first page; while only one page was begun, the current one.
    const QImage& first() const { return m_pages > 1 ? m_first : m_current; }
    const QImage& current() const { return m_current; }
    int pages() const { return m_pages; }

protected:
    void advancePage() override;

private:
    QImage blankPage() const;

    double m_scale;
    QImage m_first;
    QImage m_current;
    int m_pages = 1;
};

} // namespace fw
