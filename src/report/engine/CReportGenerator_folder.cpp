#include "report/engine/CReportGenerator.h"

#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "report/engine/CounterFile.h"
#include "report/engine/DeliveredReports.h"
#include "report/engine/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Outside every namespace, as the resource initialiser requires.
static void initBuiltInReports() {
    Q_INIT_RESOURCE(kvht);
}

namespace {

// The reports delivered with the program: beside it, else the copy built into it.
const QString kBuiltIn = QStringLiteral(":/Resources/Reports");

// A copy belongs to the user and can be changed (a copy from the built-in reports would come
// read-only).
const QFile::Permissions kCopyPermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Copies a file or a whole folder; what exists already stays as it is.
void copyMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return;
    if (!QFileInfo(from).isDir()) {
        if (!QFile::copy(from, to)) {
            qCWarning(lcReport) << "default report not copied:" << from << "to" << to;
            return;
        }
        QFile::setPermissions(to, kCopyPermissions);
        return;
    }
    QDir().mkpath(to);
    for (const QFileInfo& item :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        copyMissing(item.absoluteFilePath(), to + QLatin1Char('/') + item.fileName());
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy that still holds a template an earlier version delivered was never edited: it becomes
// today's template, written whole beside it before it takes the copy's name. Any other copy stays
// byte for byte.
void renewEarlierVersion(const QString& from, const QString& to) {
    const QByteArray copy = contents(to);
    if (!DeliveredReports::isEarlierVersion(QFileInfo(to).fileName(), copy))
        return;
    const QByteArray today = contents(from);
    if (today.isEmpty() || today == copy)
        return;
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly) || file.write(today) != today.size() ||
        !file.setPermissions(kCopyPermissions) || !file.commit()) {
        qCWarning(lcReport) << "earlier delivered report not renewed:" << to << file.errorString();
        return;
    }
    qCInfo(lcReport) << "earlier delivered report renewed with today's:" << to;
}

} // namespace

void CReportGenerator::CreateReportFolder() {
    const QString reports = mdlMain::sgDatabasePath + QStringLiteral("Reports/");
    // The counters' folder comes with a new report folder only: made again after it was lost, it
    // would begin every number anew at 1. A print tells of the missing folder instead.
    const QString counters = CounterFile::sharedFolder(reports);
    if (!QFileInfo::exists(reports))
        QDir().mkpath(counters);
    else if (!QFileInfo(counters).isDir())
        qCWarning(lcReport) << "the counter folder is missing:" << counters;
    QDir delivered(fw::Folders::resources() + QStringLiteral("Reports"));
    if (!delivered.exists()) {
        initBuiltInReports();
        delivered.setPath(kBuiltIn);
    }
    for (const QFileInfo& item :
         delivered.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        copyMissing(item.absoluteFilePath(), reports + item.fileName());
        if (item.isFile())
            renewEarlierVersion(item.absoluteFilePath(), reports + item.fileName());
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}
