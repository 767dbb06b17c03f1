#include "backup/BackupManifest.h"

#include "backup/BackupFile.h"
#include "backup/Log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The first line of a list, then one line "name;size;checksum" per file.
const QByteArray kHeading("KV-Horatally Backup 1");
constexpr QCryptographicHash::Algorithm kChecksum = QCryptographicHash::Sha1;

// The item of folder that carries name, regardless of case; empty when there is none.
QString itemNamed(const QString& folder, const QString& name) {
    if (QFileInfo(folder + name).isFile())
        return name;
    for (const QString& item : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return {};
}

QByteArray checksumOf(QFile& file) {
    QCryptographicHash checksum(kChecksum);
    return checksum.addData(&file) ? checksum.result() : QByteArray();
}

QString unfinished(const QString& why) {
    return QStringLiteral("Das Backup ist nicht vollständig (es wurde beim Schreiben "
                          "unterbrochen): %1")
        .arg(why);
}

// The list is written after every file of its set, and a file is put in place by a rename,
// which keeps its time: a file changed later than the list was changed after the backup (by
// hand), while one that is older and still does not match stayed from an earlier set when the
// replacement of the files was cut off.
QString notMatching(const QFile& file, const QString& name, const QDateTime& listWritten) {
    if (QFileInfo(file).lastModified() > listWritten)
        return QStringLiteral("Die Datei „%1“ wurde seit dem Backup verändert.").arg(name);
    return unfinished(QStringLiteral("die Datei „%1“ gehört nicht zu diesem Backup.").arg(name));
}

// Why the file named in a line of the list does not match it; empty when it does.
QString mismatchOf(const QString& folder, const QByteArray& line, const QDateTime& listWritten) {
    const QList<QByteArray> fields = line.split(';');
    bool sized = false;
    const qint64 size = fields.value(1).toLongLong(&sized);
    if (fields.size() != 3 || !sized)
        return unfinished(
            QStringLiteral("die Liste „%1“ ist beschädigt.").arg(BackupManifest::kName));
    const QString name = QString::fromUtf8(fields[0]);
    const QString item = itemNamed(folder, name);
    if (item.isEmpty())
        return unfinished(QStringLiteral("die Datei „%1“ fehlt.").arg(name));
    QFile file(folder + item);
    if (file.size() != size || !file.open(QIODevice::ReadOnly) ||
        checksumOf(file).toHex() != fields[2])
        return notMatching(file, name, listWritten);
    return {};
}

} // namespace

const QString BackupManifest::kName = QStringLiteral("Manifest.txt");

void BackupManifest::add(const QString& name, qint64 size, const QByteArray& checksum) {
    m_entries.append({name, size, checksum});
}

void BackupManifest::write(const QString& path) const {
    BackupFile out(path);
    out.writeLine(QString::fromLatin1(kHeading));
    for (const Entry& entry : m_entries)
        out.writeLine(QStringLiteral("%1;%2;%3")
                          .arg(entry.name)
                          .arg(entry.size)
                          .arg(QString::fromLatin1(entry.checksum.toHex())));
    out.close();
}

QString BackupManifest::problemOf(const QString& folder) {
    const QString item = itemNamed(folder, kName);
    if (item.isEmpty())
        return {};
    QFile list(folder + item);
    if (!list.open(QIODevice::ReadOnly) || list.readLine().trimmed() != kHeading)
        return unfinished(QStringLiteral("die Liste „%1“ ist beschädigt.").arg(kName));
    while (!list.atEnd()) {
        const QByteArray line = list.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QString mismatch = mismatchOf(folder, line, QFileInfo(list).lastModified());
        if (!mismatch.isEmpty()) {
            qCWarning(lcBackup) << "backup set refused:" << mismatch;
            return mismatch;
        }
    }
    return {};
}
