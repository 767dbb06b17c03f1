#include "report/engine/CReportGenerator.h"

#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "report/engine/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Outside every namespace, as the resource initialiser requires.
static void initBuiltInReports() {
    Q_INIT_RESOURCE(kvht);
}

namespace {

// The reports delivered with the program: beside it, else the copy built into it.
const QString kBuiltIn = QStringLiteral(":/Resources/Reports");

// Copies a file or a whole folder; what exists already stays as it is. A copy belongs to the user
// and can be changed (a copy from the built-in reports would come read-only).
void copyMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return;
    if (!QFileInfo(from).isDir()) {
        if (!QFile::copy(from, to)) {
            qCWarning(lcReport) << "default report not copied:" << from << "to" << to;
            return;
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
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
    QDir delivered(fw::Folders::resources() + QStringLiteral("Reports"));
    if (!delivered.exists()) {
        initBuiltInReports();
        delivered.setPath(kBuiltIn);
    }
    for (const QFileInfo& item :
         delivered.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        copyMissing(item.absoluteFilePath(), reports + item.fileName());
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}
