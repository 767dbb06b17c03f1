#include "db/DatabaseFiles.h"

#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace DatabaseFiles {
namespace {

const QString kTemporarySuffix = QStringLiteral(".kvhttmp");
// How long the copy waits for a commit of another connection to finish.
constexpr int kBusyTimeoutMs = 30000;
// SQLite's result code of a failed file operation.
constexpr int kIoError = 10;

bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyTree(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir root(source);
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        const QString copy = target + QLatin1Char('/') + root.relativeFilePath(item.filePath());
        const bool ok =
            item.isDir() ? QDir().mkpath(copy)
                         : QFile::copy(item.filePath(), copy) && sameContent(item.filePath(), copy);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void snapshot(const QString& source, const QString& target, const QString& key) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    try {
        fw::Database::copyFile(source, temporary, key, kBusyTimeoutMs);
        if (!renameOver(temporary, target))
            throw fw::DatabaseError(QStringLiteral("Kopie nicht umbenannt: ") + target, kIoError);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

bool replaceByCopy(const QString& source, const QString& target) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    if (QFile::copy(source, temporary) && sameContent(source, temporary) &&
        renameOver(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

bool replaceFolderByCopy(const QString& source, const QString& target) {
    const QString temporary = target + kTemporarySuffix;
    QDir(temporary).removeRecursively();
    if (!copyTree(source, temporary)) {
        QDir(temporary).removeRecursively();
        return false;
    }
    QDir(target).removeRecursively();
    return QDir().rename(temporary, target);
}

bool opensWithKey(const QString& file, const QString& key) {
    if (!QFileInfo(file).isFile())
        return false;
    fw::Database database;
    database.databaseFile = file;
    database.encryptionKey = key;
    return database.connect();
}

QString moveAside(const QString& file) {
    const QFileInfo info(file);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral(" unlesbar ") +
                         fw::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return renameOver(file, target) ? target : QString();
}

bool sameContent(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

} // namespace DatabaseFiles
