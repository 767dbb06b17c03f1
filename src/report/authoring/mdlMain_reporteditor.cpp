/*
 * Passes commands on to the report editor window. Closing, rollback, selecting and saving ask
 * exists() before instance(), so without an open editor they do nothing, while showing and loading
 * bring the editor up.
 */
#include "report/authoring/mdlMain_reporteditor.h"

#include "report/authoring/ReportFiles.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QFile>

namespace mdlMain {

void DeleteRollbackFiles() {
    const QString reports = ReportFiles::folder();
    // A snapshot that does not exist is no error: remove() just returns false, which is ignored.
    QFile::remove(reports + QStringLiteral(" Rollback"));
    QFile::remove(reports + QStringLiteral(" Reload"));
}

void ShowReportEditor() {
    frmReportEditor& editor = frmReportEditor::instance();
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void CloseReportEditor() {
    if (frmReportEditor::exists())
        frmReportEditor::instance().close();
}

void RollbackInReportEditor() {
    if (frmReportEditor::exists())
        frmReportEditor::instance().Rollback();
}

void SelectAllInReportEditor() {
    if (frmReportEditor::exists())
        frmReportEditor::instance().SelectAll();
}

void SaveReportInEditor() {
    if (frmReportEditor::exists())
        frmReportEditor::instance().SaveReport();
}

// A report is deleted also when the editor closed while the chooser stayed open.
void DeleteReportInEditor(const QString& fileName) {
    // An open editor deletes the report itself; otherwise the name must pass validName before a
    // file is removed.
    if (frmReportEditor::exists())
        frmReportEditor::instance().DeleteReport(fileName);
    else if (ReportFiles::validName(fileName))
        ReportFiles::remove(fileName);
}

void LoadReportInEditor(const QString& fileName) {
    // The editor is brought up first, so the template loads into a window the user already sees.
    ShowReportEditor();
    frmReportEditor::instance().LoadReport(fileName);
}

} // namespace mdlMain
