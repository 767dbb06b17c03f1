#include "report/authoring/mdlMain_printsettings.h"

#include "common/mdlMain_messages.h"
#include "fw/Folders.h"
#include "report/authoring/Log.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString settingsPath(const QString& reportName) {
    return fw::Folders::preferences() + QStringLiteral("KVHT") + reportName + QStringLiteral(".ht");
}

// The file is replaced whole or not at all.
bool store(const QString& path, const QString& settings) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write((settings + QLatin1Char('\n')).toUtf8()) >= 0 && file.commit();
    if (!written)
        qCWarning(lcAuthoring).noquote()
            << "print settings not written:" << path << file.errorString();
    return written;
}

QString load(const QString& path) {
    QFile file(path);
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
    if (!store(path, settings))
        MsgBox(true,
               QStringLiteral("Die Druckeinstellungen für „%1“ konnten nicht gespeichert werden.")
                   .arg(reportName),
               QString(), QStringLiteral("KV-Horatally"));
    return QString();
}

} // namespace mdlMain
