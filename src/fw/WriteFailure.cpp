#include "fw/WriteFailure.h"

#include <QFileInfo>

namespace fw {

QString WriteFailure::reason(const QFileDevice& file) const {
    const QFileInfo folder(QFileInfo(file.fileName()).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Der Ordner fehlt");
    if (!folder.isWritable())
        return QStringLiteral("Der Ordner ist schreibgeschützt");
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Keine Berechtigung für die Datei");
    return QStringLiteral("Die Datei lässt sich nicht schreiben (%1)")
        .arg(failed() ? m_system : file.errorString());
}

} // namespace fw
