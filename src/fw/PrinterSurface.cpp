/*
 * Runs a print job on a QPrinter that the surface owns. ask() joins the two halves, choose() for
 * the dialog and start() for the job, which callers can also use separately. A surface leaves
 * start() only once painting has begun on its printer.
 */
#include "fw/PrinterSurface.h"

#include "fw/Modal.h"
#include "fw/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace fw {
namespace {

PageSurface::Tap& jobTap() {
    static PageSurface::Tap tap;
    return tap;
}

} // namespace

std::unique_ptr<PrinterSurface> PrinterSurface::ask(const PrinterSetup& setup) {
    std::unique_ptr<QPrinter> printer = choose(setup);
    return printer ? start(std::move(printer)) : nullptr;
}

std::unique_ptr<QPrinter> PrinterSurface::choose(const PrinterSetup& setup) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setup.applyTo(*printer);
    QPrintDialog dialog(printer.get());
    if (Modal::exec(dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}

QSize PrinterSurface::pageSize(const QPrinter& printer) {
    return printer.pageLayout().paintRect(QPageLayout::Point).size().toSize();
}

std::unique_ptr<PrinterSurface> PrinterSurface::start(std::unique_ptr<QPrinter> printer) {
    std::unique_ptr<PrinterSurface> surface(new PrinterSurface(std::move(printer)));
    if (!surface->begin(*surface->m_printer))
        return nullptr;
    // Copied at the start of the job, so a later setJobTap() does not reach jobs already running.
    surface->setTap(jobTap());
    return surface;
}

// The base is built before m_printer takes the pointer, so pageSize() can still read the printer
// here.
PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer)
    : PainterSurface(pageSize(*printer).width(), pageSize(*printer).height()),
      m_printer(std::move(printer)) {}

void PrinterSurface::setJobTap(Tap tap) {
    jobTap() = std::move(tap);
}

PrinterSurface::~PrinterSurface() {
    // Must happen here: m_printer is destroyed before the base class's destructor runs.
    end();
}

void PrinterSurface::advancePage() {
    m_printer->newPage();
}

} // namespace fw
