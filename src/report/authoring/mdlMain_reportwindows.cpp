#include "report/authoring/mdlMain_reportwindows.h"

#include "fw/Modal.h"
#include "fw/Seam.h"
#include "report/authoring/frmSubject.h"

// The report chooser and the preview are not built yet: each call is only logged.
namespace mdlMain {

void ShowReports() {
    fw::seamReached(QStringLiteral("frmReports.Show"));
}

void ShowReportPreview() {
    fw::seamReached(QStringLiteral("frmReportPreview.Show"));
}

void ShowReportsToLoad() {
    fw::seamReached(QStringLiteral("frmReports.Show(bEdit)"));
}

void ShowReportsToDelete() {
    fw::seamReached(QStringLiteral("frmReports.Show(bEdit, bDelete)"));
}

void PreviewReport(const QString& reportName) {
    fw::seamReached(QStringLiteral("frmReportPreview.Show(%1)").arg(reportName));
}

void AskReportSubject(CReportGenerator& generator) {
    frmSubject& window = frmSubject::instance();
    window.setOReportGenerator(generator);
    fw::Modal::exec(window);
}

} // namespace mdlMain
