/*
 * Writes a byte array through QSaveFile, logging any failure.
 */
#include "exchange/ExportFile.h"

#include "exchange/Log.h"

#include <QSaveFile>

namespace ExportFile {

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write never reaches commit, so the destructor discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcExchange) << "export file not written:" << path << file.errorString();
        return false;
    }
    return true;
}

} // namespace ExportFile
