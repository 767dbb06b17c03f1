#include "report/authoring/mdlMain_reportwindows.h"

#include "fw/Modal.h"
#include "report/authoring/Log.h"
#include "report/authoring/frmReportPreview.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"

namespace mdlMain {
namespace {

// An open chooser comes forward in the mode it has; a new one is in run mode unless the caller
// sets its flags before showing it.
void showChooser() {
    frmReports& window = frmReports::instance();
    const bool shown = window.isVisible();
    window.show();
    window.raise();
    window.activateWindow();
    if (shown)
        window.Event_Activate();
}

} // namespace

void ShowReports() {
    showChooser();
}

void ShowReportsToLoad() {
    frmReports::instance().bEdit = true;
    showChooser();
}

void ShowReportsToDelete() {
    frmReports& window = frmReports::instance();
    window.bEdit = true;
    window.bDelete = true;
    showChooser();
}

void ShowReportPreview() {
    if (!frmReportPreview::exists()) {
        qCInfo(lcAuthoring) << "no report preview is open to bring forward";
        return;
    }
    frmReportPreview& window = frmReportPreview::instance();
    window.show();
    window.raise();
    window.activateWindow();
    window.Event_Activate();
}

// A cancelled page setup opens nothing.
void PreviewReport(const QString& reportName) {
    const std::optional<fw::PrinterSetup> setup =
        mdlKernelExtensionsDesktop::GetPrintSettings(reportName, true);
    if (setup)
        frmReportPreview::Open(reportName, *setup);
}

void AskReportSubject(CReportGenerator& generator) {
    frmSubject& window = frmSubject::instance();
    window.setOReportGenerator(generator);
    fw::Modal::exec(window);
}

} // namespace mdlMain
