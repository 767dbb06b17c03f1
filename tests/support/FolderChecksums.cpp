/*
 * Walks a folder and its subfolders, hidden entries included, to turn its files into one
 * comparable text or to pick out entries by name.
 */
#include "support/FolderChecksums.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

std::string filesIn(const QString& folder) {
    QStringList files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        // Empty folders add no line, while an empty file has one with the checksum of no bytes.
        QFile file(found.next());
        if (file.open(QIODevice::ReadOnly))
            files
                << QDir(folder).relativeFilePath(file.fileName()) + QLatin1Char(' ') +
                       QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    // QDirIterator promises no order, so unsorted lines could differ between two walks of an
    // unchanged folder.
    files.sort();
    return files.join(QLatin1Char('\n')).toStdString();
}

QStringList moveLeftovers(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (entry.contains(QLatin1String(".kvht")))
            found << entry;
    }
    return found;
}
