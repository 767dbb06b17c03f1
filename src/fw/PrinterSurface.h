#pragma once

#include "fw/PainterSurface.h"

#include <QSize>
#include <memory>

class QPrinter;

namespace fw {

class PrinterSetup;

// The pages of a print job. The job ends when the surface is destroyed.
class PrinterSurface : public PainterSurface {
public:
    // Asks with the print dialog for a printer set up as setup: the job's surface, or nothing
    // when the user cancels or the printer takes no job.
    static std::unique_ptr<PrinterSurface> ask(const PrinterSetup& setup);
    // The print dialog alone: the printer chosen, with no job begun yet (nothing has reached it),
    // or nothing when the user cancels.
    static std::unique_ptr<QPrinter> choose(const PrinterSetup& setup);
    // The printable area of the printer's pages, in points.
    static QSize pageSize(const QPrinter& printer);
    // A job on a printer set up already; nothing when the printer takes no job.
    static std::unique_ptr<PrinterSurface> start(std::unique_ptr<QPrinter> printer);
    ~PrinterSurface() override;

    // A tap that every print job started from now on gets (tests compare a job's draws with a
    // preview's); an empty one ends that.
    static void setJobTap(Tap tap);

protected:
    void advancePage() override;

private:
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace fw
