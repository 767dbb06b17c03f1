#pragma once

#include <QString>

class CReportGenerator;

namespace mdlMain {

// The report editor frmReportEditor: shown, closed (it asks about unsaved changes), and two of
// the menu commands that act on it while it is open (its saving: mdlMain_reporteditor.h).
void ShowReportEditor();
void CloseReportEditor();
void RollbackInReportEditor();
void SelectAllInReportEditor();
// The report chooser frmReports and the report preview frmReportPreview.
void ShowReports();
void ShowReportPreview();
// The report editor's uses of the chooser: load mode (bEdit; bDelete keeps its value) and delete
// mode (bEdit and bDelete).
void ShowReportsToLoad();
void ShowReportsToDelete();
// The report editor's preview of a stored template: the page setup dialog for the report, then
// the preview window over the current view; a cancelled dialog shows nothing.
void PreviewReport(const QString& reportName);
// The subject window frmSubject of a report run: its generate button puts the subject into the
// generator and continues the run, its cancel button ends the run.
void AskReportSubject(CReportGenerator& generator);

} // namespace mdlMain
