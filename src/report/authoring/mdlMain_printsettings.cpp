/*
 * Keeps the page setup of each report in a file of its own. One function does both ways: an empty
 * settings text loads, any other text stores.
 */
#include "report/authoring/mdlMain_printsettings.h"

#include "common/mdlMain_messages.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "report/authoring/Log.h"

#include <QFile>

namespace {

// The report name goes in whole, extension included: "Invoice.krpt" gives "KVHTInvoice.krpt.ht".
QString settingsPath(const QString& reportName) {
    return fw::Folders::preferences() + QStringLiteral("KVHT") + reportName + QStringLiteral(".ht");
}

QString load(const QString& path) {
    QFile file(path);
    // A missing file is the normal case of a report never set up, so it is not logged, unlike a
    // file that cannot be opened.
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcAuthoring).noquote()
            << "print settings not read:" << path << file.errorString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

namespace mdlMain {

QString SaveLoadPrintSettings(const QString& settings, const QString& reportName) {
    const QString path = settingsPath(reportName);
    if (settings.isEmpty())
        return load(path);
    QString reason;
    if (!fw::SafeFile::write(path, (settings + QLatin1Char('\n')).toUtf8(), &reason))
        MsgBox(
            true,
            QStringLiteral("Die Druckeinstellungen für „%1“ konnten nicht gespeichert werden: %2.")
                .arg(reportName, reason),
            QString(), QStringLiteral("KV-Horatally"));
    return QString();
}

} // namespace mdlMain
