/*
 * Runs a report onto freshly made preview pages and, as a separate step, shows one page image as
 * the canvas backdrop. run() only returns the pages; showPage() takes an image and keeps it
 * together with the pixmap that is drawn.
 */
#include "report/authoring/ReportCanvas.h"

#include "fw/MeasuringSurface.h"
#include "fw/PreviewPages.h"
#include "report/authoring/Log.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/engine/CReportGenerator.h"

#include <algorithm>

ReportCanvas::ReportCanvas(QWidget* parent) : fw::Canvas(parent) {
    // The canvas erases its background: white where no page is drawn.
    paintWhite(*this);
}

void ReportCanvas::paintWhite(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

std::shared_ptr<fw::PreviewPages> ReportCanvas::pagesFor(int width, int height) const {
    // The tighter direction decides, and 1.0 keeps a small page from being enlarged: a page of 600
    // by 800 on a canvas of 300 by 200 gets min(1, 0.5, 0.25) = 0.25. A page size of 0 counts as
    // 1, which avoids a division by zero.
    const double scale = std::min({1.0, double(this->width()) / std::max(1, width),
                                   double(this->height()) / std::max(1, height)});
    return std::make_shared<fw::PreviewPages>(width, height, scale);
}

std::shared_ptr<fw::PreviewPages> ReportCanvas::run(std::shared_ptr<CReportGenerator> generator,
                                                    const QString& reportName,
                                                    const fw::PrinterSetup& setup, bool thumbnail,
                                                    bool dialogs) const {
    // This has to come before the setters below, which would redirect the run under way to other
    // pages.
    if (generator->running()) {
        qCWarning(lcAuthoring).noquote()
            << "a run is under way: the preview of" << reportName << "is not started";
        return nullptr;
    }
    const std::shared_ptr<fw::PreviewPages> pages = pagesFor(setup.Width(), setup.Height());
    fw::MeasuringSurface count(setup.Width(), setup.Height());
    generator->setOPreview(pages.get());
    generator->setOPreviewThumbnail(&count);
    mdlKernelExtensionsDesktop::StartReportGenerator(*generator, reportName, setup, thumbnail,
                                                     dialogs);
    // The generator holds bare pointers: count ends with this function and the pages end with
    // their last owner, so neither may stay set.
    generator->setOPreview(nullptr);
    generator->setOPreviewThumbnail(nullptr);
    return pages;
}

void ReportCanvas::showPage(const QImage& page) {
    m_page = page;
    m_picture = QPixmap::fromImage(page);
    // The backdrop is passed by address, so the pixmap has to be a member that outlives this call.
    setBackdrop(&m_picture);
}

void ReportCanvas::clear() {
    m_page = QImage();
    m_picture = QPixmap();
    setBackdrop(nullptr);
}
