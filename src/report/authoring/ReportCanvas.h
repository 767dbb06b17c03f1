#pragma once

#include "fw/Canvas.h"

#include <QImage>
#include <QPixmap>
#include <memory>

class CReportGenerator;
namespace fw {
class PreviewPages;
class PrinterSetup;
} // namespace fw

// The page preview of a report window: one page of a run shown as a picture, scaled down to
// the canvas when the canvas is smaller than the page. A run draws on pages made for it, so a
// canvas that is resized or cleared while the run goes on never takes the pages from under it.
class ReportCanvas : public fw::Canvas {
    Q_OBJECT
public:
    explicit ReportCanvas(QWidget* parent);

    // Gives the widget a white background that it fills itself, as the report windows show.
    static void paintWhite(QWidget& widget);

    // New pages of that size in points, at the scale that fits a page into the canvas.
    std::shared_ptr<fw::PreviewPages> pagesFor(int width, int height) const;
    // Runs the report for the current view onto new pages (its count pass on a page that draws
    // nothing) and gives them. The run keeps what it uses: the canvas may be gone when it returns,
    // and nothing of the canvas is touched after the run. A generator whose run is under way is
    // left to it: no pages.
    std::shared_ptr<fw::PreviewPages> run(std::shared_ptr<CReportGenerator> generator,
                                          const QString& reportName, const fw::PrinterSetup& setup,
                                          bool thumbnail, bool dialogs) const;
    // Shows the picture of a page.
    void showPage(const QImage& page);
    // Shows nothing but the white background.
    void clear();
    const QImage& shownPage() const { return m_page; }

private:
    QImage m_page;
    QPixmap m_picture;
};
