#pragma once

#include "fw/PrinterSetup.h"

#include <QString>
#include <optional>

class CReportGenerator;

namespace mdlKernelExtensionsDesktop {

// Fills the generator with the current view of the main window (the template's name and folder,
// the page setup, the two flags, the active set's or project's name, the main list itself, and
// the totals and budget as the main window and the statistics window show them) and runs
// the report. The statistics window is recomputed hidden and ends the call closed. Returns when
// the run has ended, with any window it opened. A generator whose run is under way is left as it
// is: false, nothing started.
bool StartReportGenerator(CReportGenerator& generator, const QString& reportName,
                          const fw::PrinterSetup& setup, bool thumbnail, bool dialogs);

// The page setup of the report: the one stored for its name, else the default. With dialog the
// page setup dialog shows it first; a confirmed dialog stores the setup (also unchanged), a
// cancelled one gives none and stores nothing.
std::optional<fw::PrinterSetup> GetPrintSettings(const QString& reportName, bool dialog);

} // namespace mdlKernelExtensionsDesktop
