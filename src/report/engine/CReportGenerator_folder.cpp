#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "report/engine/CounterFile.h"
#include "report/engine/DeliveredReports.h"
#include "report/engine/Log.h"
#include "report/engine/RenewalMark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing copy is made, and one a start stopped writing made again. A copy that still holds a
// template an earlier version delivered was never edited: it becomes today's template. Any other
// copy stays byte for byte, however short. Each is noted in the mark while it is written, whole
// beside the copy before it takes the copy's name.
void placeFile(const QString& from, const QString& to, const QString& name, RenewalMark& mark,
               QStringList& failed) {
    const bool exists = QFileInfo::exists(to);
    const bool unfinished = mark.holds(name);
    if (exists && !unfinished &&
        !DeliveredReports::isEarlierVersion(QFileInfo(to).fileName(), contents(to)))
        return;
    const QByteArray today = contents(from);
    if (today.isEmpty()) {
        qCWarning(lcReport) << "delivered report not read:" << from;
        return;
    }
    QString reason;
    const bool written =
        mark.add(name, &reason) && fw::SafeFile::write(to, today, &reason, kCopyPermissions);
    // A failed write leaves the copy as it was: cut still when a start had stopped writing it.
    if (written || !unfinished)
        mark.remove(name);
    if (!written) {
        failed << QStringLiteral("„%1“ (%2)").arg(QDir::toNativeSeparators(to), reason);
        return;
    }
    qCInfo(lcReport) << (exists ? "delivered report renewed:" : "delivered report copied:") << to;
}

// Copies a file or a whole folder; what exists already stays as placeFile says.
void copyMissing(const QString& from, const QString& to, const QString& name, RenewalMark& mark,
                 QStringList& failed) {
    if (!QFileInfo(from).isDir()) {
        placeFile(from, to, name, mark, failed);
        return;
    }
    QDir().mkpath(to);
    for (const QFileInfo& item :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        copyMissing(item.absoluteFilePath(), to + QLatin1Char('/') + item.fileName(),
                    name + QLatin1Char('/') + item.fileName(), mark, failed);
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
    RenewalMark mark(reports);
    // A name of a report no longer delivered: nothing will write that copy again.
    for (const QString& name : QStringList(mark.names())) {
        if (!QFileInfo(delivered.filePath(name)).isFile())
            mark.remove(name);
    }
    QStringList failed;
    for (const QFileInfo& item :
         delivered.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        copyMissing(item.absoluteFilePath(), reports + item.fileName(), item.fileName(), mark,
                    failed);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    if (!failed.isEmpty())
        mdlMain::MsgBox(
            true,
            QStringLiteral("Die mitgelieferten Berichte konnten nicht in den Ordner "
                           "„%1“ geschrieben werden; die Dateien dort bleiben, wie "
                           "sie waren. Beim nächsten Start wird es erneut versucht. "
                           "%2")
                .arg(QDir::toNativeSeparators(reports), failed.join(QStringLiteral(", "))),
            QString(), QStringLiteral("KV-Horatally"));
}
