#pragma once

#include "fw/Canvas.h"

#include <QImage>
#include <QPixmap>
#include <memory>

namespace fw {
class PreviewPages;
}

// The page preview of a report window: one page of a run shown as a picture, scaled down to
// the canvas when the canvas is smaller than the page. A run draws on pages made for it, so a
// canvas that is resized or cleared while the run goes on never takes the pages from under it.
class ReportCanvas : public fw::Canvas {
    Q_OBJECT
public:
    explicit ReportCanvas(QWidget* parent);

    // New pages of that size in points, at the scale that fits a page into the canvas.
    std::shared_ptr<fw::PreviewPages> pagesFor(int width, int height) const;
    // Shows the picture of a page.
    void showPage(const QImage& page);
    // Shows nothing but the white background.
    void clear();
    const QImage& shownPage() const { return m_page; }

private:
    QImage m_page;
    QPixmap m_picture;
};
