#include "report/authoring/mdlMain_reportwindows.h"

#include "fw/Seam.h"

// The report windows are not built yet: each call is only logged.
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

void AskReportSubject(CReportGenerator&) {
    fw::seamReached(QStringLiteral("frmSubject.Show"));
}

} // namespace mdlMain
