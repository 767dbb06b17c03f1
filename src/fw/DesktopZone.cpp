#include "fw/DesktopZone.h"

#include "fw/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

namespace fw {
namespace {

QString zoneFolder() {
    const QString given = qEnvironmentVariable("TZDIR");
    return given.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : given;
}

// The file the C library reads the desktop's zone from: the one TZ names (":/path", or a name in
// the zone folder), /etc/localtime without TZ. Empty where TZ names no file: a rule.
QString zoneFile() {
    if (!qEnvironmentVariableIsSet("TZ"))
        return QStringLiteral("/etc/localtime");
    QString tz = qEnvironmentVariable("TZ");
    if (tz.startsWith(QLatin1Char(':')))
        tz.remove(0, 1);
    if (tz.isEmpty())
        return QString();
    const QString path =
        tz.startsWith(QLatin1Char('/')) ? tz : zoneFolder() + QLatin1Char('/') + tz;
    return QFileInfo(path).isFile() ? path : QString();
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The zone whose file in the zone folder holds these bytes; a link of the database (a symbolic
// link to another zone's file) only where no zone's own file does.
QByteArray zoneWithBytes(const QByteArray& bytes) {
    QByteArray link;
    for (const QByteArray& id : DesktopZone::zones()) {
        const QString path = zoneFolder() + QLatin1Char('/') + QString::fromUtf8(id);
        const QFileInfo info(path);
        if (info.size() != bytes.size() || contentsOf(path) != bytes)
            continue;
        if (!info.isSymLink())
            return id;
        if (link.isEmpty())
            link = id;
    }
    return link;
}

} // namespace

QByteArray DesktopZone::name() {
    const QByteArray given = QTimeZone::systemTimeZoneId();
    if (QTimeZone::isTimeZoneIdAvailable(given))
        return given;
    const QString file = zoneFile();
    const QByteArray bytes = file.isEmpty() ? QByteArray() : contentsOf(file);
    const QByteArray found = bytes.isEmpty() ? QByteArray() : zoneWithBytes(bytes);
    if (found.isEmpty())
        qCInfo(lcFw) << "the desktop's zone has no name the zone database knows:" << given;
    return found;
}

QList<QByteArray> DesktopZone::zones() {
    const QLocale::Territory here = QLocale::system().territory();
    QList<QByteArray> zones;
    if (here != QLocale::AnyTerritory)
        zones = QTimeZone::availableTimeZoneIds(here);
    QList<QByteArray> others;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        if (zones.contains(id))
            continue;
        // The zones that stand for a zone of Windows, which calendars of every system know.
        if (QTimeZone::windowsIdToDefaultIanaId(QTimeZone::ianaIdToWindowsId(id)) == id)
            zones << id;
        else
            others << id;
    }
    zones << others;
    // Qt's own fixed offsets ("UTC+01:00") are no zones of the database.
    zones.removeIf([](const QByteArray& id) { return id.startsWith("UTC") && id.size() > 3; });
    return zones;
}

} // namespace fw
