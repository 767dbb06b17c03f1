/*
 * Builds folder paths from Qt's standard locations and the program's directory, which an override
 * held in one static string can replace, moving the resources folder with it.
 */
#include "fw/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace fw {
namespace {

QString& applicationOverride() {
    static QString path;
    return path;
}

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

QString Folders::application() {
    if (!applicationOverride().isEmpty())
        return applicationOverride();
    return withSlash(QCoreApplication::applicationDirPath());
}

void Folders::setApplication(const QString& path) {
    // An empty path drops the override; through withSlash() it would become "/", which is not
    // empty and would count as one.
    applicationOverride() = path.isEmpty() ? QString() : withSlash(path);
}

QString Folders::resources() { return application() + QStringLiteral("Resources/"); }

QString Folders::preferences() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString path = withSlash(base) + QStringLiteral("KV-Horatally/");
    // mkpath() also creates missing parent folders and succeeds when the folder already exists, so
    // it can run on each call.
    QDir().mkpath(path);
    return path;
}

QString Folders::documents() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString Folders::desktop() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace fw
