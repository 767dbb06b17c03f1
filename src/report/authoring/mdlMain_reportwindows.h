#pragma once

namespace mdlMain {

// The report editor frmReportEditor: shown, closed (it asks about unsaved changes), and the three
// menu commands that act on it while it is open.
void ShowReportEditor();
void CloseReportEditor();
void SaveReportInEditor();
void RollbackInReportEditor();
void SelectAllInReportEditor();
// The report chooser frmReports and the report preview frmReportPreview.
void ShowReports();
void ShowReportPreview();

} // namespace mdlMain
