#include "report/engine/CReportGenerator.h"

#include "db/mdlMain_database.h"
#include "fw/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies a file or a whole folder; what exists already stays as it is.
void copyMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return;
    if (!QFileInfo(from).isDir()) {
        QFile::copy(from, to);
        return;
    }
    QDir().mkpath(to);
    for (const QFileInfo& item :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        copyMissing(item.absoluteFilePath(), to + QLatin1Char('/') + item.fileName());
}

} // namespace

void CReportGenerator::CreateReportFolder() {
    const QString reports = mdlMain::sgDatabasePath + QStringLiteral("Reports/");
    QDir().mkpath(reports + QStringLiteral("Global Resources"));
    const QDir delivered(fw::Folders::resources() + QStringLiteral("Reports"));
    if (!delivered.exists())
        return;
    for (const QFileInfo& item :
         delivered.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        copyMissing(item.absoluteFilePath(), reports + item.fileName());
}
