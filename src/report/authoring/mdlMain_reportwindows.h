#pragma once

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
// The subject window frmSubject of a report run: its generate button puts the subject into the
// generator and continues the run, its cancel button ends the run.
void AskReportSubject(CReportGenerator& generator);

} // namespace mdlMain
