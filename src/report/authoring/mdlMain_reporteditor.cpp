#include "report/authoring/mdlMain_reporteditor.h"

#include "db/mdlMain_database.h"
#include "fw/Seam.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QFile>

namespace mdlMain {

void DeleteRollbackFiles() {
    const QString reports = sgDatabasePath + QStringLiteral("Reports/");
    QFile::remove(reports + QStringLiteral(" Rollback"));
    QFile::remove(reports + QStringLiteral(" Reload"));
}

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

void SaveReportInEditor() {}

void DeleteReportInEditor(const QString&) {}

void LoadReportInEditor(const QString&) {
    fw::seamReached(QStringLiteral("frmReportEditor.LoadReport"));
}

} // namespace mdlMain
