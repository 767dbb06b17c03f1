#include "report/authoring/mdlMain_reportwindows.h"

#include "fw/Modal.h"
#include "fw/Seam.h"
#include "report/authoring/frmSubject.h"

// The report windows not built yet are only logged.
namespace mdlMain {

void ShowReportEditor() {
    fw::seamReached(QStringLiteral("frmReportEditor.Show"));
}

void CloseReportEditor() {
    fw::seamReached(QStringLiteral("frmReportEditor.Close"));
}

void RollbackInReportEditor() {
    fw::seamReached(QStringLiteral("frmReportEditor.Rollback"));
}

void SelectAllInReportEditor() {
    fw::seamReached(QStringLiteral("frmReportEditor.SelectAll"));
}

void ShowReports() {
    fw::seamReached(QStringLiteral("frmReports.Show"));
}

void ShowReportPreview() {
    fw::seamReached(QStringLiteral("frmReportPreview.Show"));
}

void AskReportSubject(CReportGenerator& generator) {
    frmSubject& window = frmSubject::instance();
    window.setOReportGenerator(generator);
    fw::Modal::exec(window);
}

} // namespace mdlMain
