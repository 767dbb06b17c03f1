#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "report/engine/CounterFile.h"
#include "report/engine/CounterSeries.h"
#include "report/engine/DeliveredReports.h"
#include "report/engine/Log.h"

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

// A missing copy is made. A copy that still holds a template an earlier version delivered was
// never edited: it becomes today's template. Any other copy is the user's and stays byte for byte,
// however short: every copy a start writes is written whole beside it before it takes its name, so
// a start that stopped leaves no copy cut.
void placeFile(const QString& from, const QString& to, QStringList& failed) {
    const bool exists = QFileInfo::exists(to);
    if (exists && !DeliveredReports::isEarlierVersion(QFileInfo(to).fileName(), contents(to)))
        return;
    const QByteArray today = contents(from);
    if (today.isEmpty()) {
        qCWarning(lcReport) << "delivered report not read:" << from;
        return;
    }
    QString reason;
    if (!fw::SafeFile::write(to, today, &reason, kCopyPermissions)) {
        failed << QStringLiteral("„%1“ (%2)").arg(QDir::toNativeSeparators(to), reason);
        return;
    }
    qCInfo(lcReport) << (exists ? "delivered report renewed:" : "delivered report copied:") << to;
}

// Copies a file or a whole folder; what exists already stays as placeFile says.
void copyMissing(const QString& from, const QString& to, QStringList& failed) {
    if (!QFileInfo(from).isDir()) {
        placeFile(from, to, failed);
        return;
    }
    QDir().mkpath(to);
    for (const QFileInfo& item :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        copyMissing(item.absoluteFilePath(), to + QLatin1Char('/') + item.fileName(), failed);
}

// A new database begins its invoice and offer numbers at 1, each with an empty counter where none
// is. No other start makes one: in the report folder of an existing database a missing counter
// was lost (its folder or the whole report folder with it), and a print stops for it until the
// user gives its number in the settings.
void beginCounters(const QString& reports, QStringList& failed) {
    const QString shared = CounterFile::sharedFolder(reports);
    const QString due = QLatin1String(mdlMain::kCountersToBegin);
    if (mdlMain::LoadOptionInteger(0, due) != -1) {
        if (!QFileInfo(shared).isDir())
            qCWarning(lcReport) << "the counter folder is missing:" << shared;
        return;
    }
    QDir().mkpath(shared);
    bool begun = true;
    QStringList withoutNumber;
    for (const CounterFile::Numbered* counter : {&CounterFile::invoice(), &CounterFile::offer()}) {
        const QString path = CounterFile::path(shared, counter->name);
        QString reason;
        if (!QFileInfo::exists(path) && !CounterFile::begin(path, &reason)) {
            begun = false;
            failed << QStringLiteral("„%1“ (%2)").arg(QDir::toNativeSeparators(path), reason);
            continue;
        }
        // A counter found here with a number (a report folder left from before, or a number
        // typed while the counters could not be made) has begun its series.
        QString value;
        if (CounterFile::read(path, value) == CounterFile::Read::Done && value.isEmpty())
            withoutNumber << counter->name;
    }
    // Kept until both are there: the next start tries again. Made, they are never made again: a
    // run killed later must not begin a counter anew.
    if (begun)
        CounterSeries::countersMade(withoutNumber);
}

} // namespace

void CReportGenerator::CreateReportFolder() {
    const QString reports = mdlMain::sgDatabasePath + QStringLiteral("Reports/");
    QDir().mkpath(reports);
    QStringList failed;
    beginCounters(reports, failed);
    QDir delivered(fw::Folders::resources() + QStringLiteral("Reports"));
    if (!delivered.exists()) {
        initBuiltInReports();
        delivered.setPath(kBuiltIn);
    }
    // An earlier version noted here the copies it was writing; nothing reads that note now.
    QFile::remove(reports + QStringLiteral(" Renewal"));
    for (const QFileInfo& item :
         delivered.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        copyMissing(item.absoluteFilePath(), reports + item.fileName(), failed);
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
