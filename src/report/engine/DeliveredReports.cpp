/*
 * Tells whether a report file still holds bytes an earlier release delivered, by hashing them and
 * looking the hash up under the file's name.
 */
#include "report/engine/DeliveredReports.h"

#include <QCryptographicHash>

bool DeliveredReports::isEarlierVersion(const QString& fileName, const QByteArray& bytes) {
    const QByteArray hash = sha256(bytes);
    for (const Template& delivered : list()) {
        if (QString::fromUtf8(delivered.fileName) != fileName)
            continue;
        for (const char* earlier : delivered.earlier) {
            // toHex gives lower-case letters, so a listed hash must be lower case to match.
            if (hash == earlier)
                return true;
        }
    }
    return false;
}

QByteArray DeliveredReports::sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
