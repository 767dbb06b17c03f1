#include "report/authoring/mdlMain_reporteditor.h"

#include "db/mdlMain_database.h"

#include <QFile>

namespace mdlMain {

void DeleteRollbackFiles() {
    const QString reports = sgDatabasePath + QStringLiteral("Reports/");
    QFile::remove(reports + QStringLiteral(" Rollback"));
    QFile::remove(reports + QStringLiteral(" Reload"));
}

void SaveReportInEditor() {}

void DeleteReportInEditor(const QString&) {}

} // namespace mdlMain
