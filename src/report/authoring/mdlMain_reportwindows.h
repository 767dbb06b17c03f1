#pragma once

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

} // namespace mdlMain
