#include "backup/BackupManifest.h"

#include "backup/BackupFile.h"
#include "backup/BackupSet.h"
#include "backup/Log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The first line of a list, then one line "name;size;checksum" per file. A list of the second
// form ends with such a line for the list itself, of the bytes before that line: a list changed
// after it was written is told from a set whose files do not match a whole list. The first form
// (of earlier versions) has no such line.
const QByteArray kFirstForm("KV-Horatally Backup 1");
const QByteArray kSecondForm("KV-Horatally Backup 2");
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

QByteArray lineOf(const QString& name, qint64 size, const QByteArray& checksum) {
    return name.toUtf8() + ';' + QByteArray::number(size) + ';' + checksum.toHex();
}

QString unfinished(const QString& why) {
    return QStringLiteral("Das Backup ist nicht vollständig (es wurde beim Schreiben "
                          "unterbrochen): %1")
        .arg(why);
}

// Every file a set of an earlier version lacks was added to the set after its list: a folder
// that holds one holds a set that was written with its list.
bool writtenWithList(const QString& folder) {
    const QList<BackupSet::File>& files = BackupSet::files();
    return std::any_of(files.cbegin(), files.cend(), [&](const BackupSet::File& file) {
        return file.optional && !itemNamed(folder, file.name).isEmpty();
    });
}

QString listMissing() {
    return BackupManifest::missing(QStringLiteral("die Liste „%1“").arg(BackupManifest::kName)) +
           QStringLiteral(" Ohne sie lässt sich nicht prüfen, ob die Dateien des Backups "
                          "vollständig sind.");
}

// The list is put in place whole, by a rename: a list that does not read as the program writes
// it was changed or damaged afterwards, whatever became of the files.
QString damaged() {
    return QStringLiteral("Die Liste „%1“ wurde seit dem Backup verändert oder ist beschädigt. "
                          "Ohne sie lässt sich nicht prüfen, ob die Dateien des Backups "
                          "vollständig sind.")
        .arg(BackupManifest::kName);
}

enum class Form { NotWhole, First, Second };

// The form of the list, and the lines of its files.
Form formOf(const QByteArray& list, QList<QByteArray>& entries) {
    QList<QByteArray> lines = list.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    const QByteArray heading = lines.isEmpty() ? QByteArray() : lines.takeFirst().trimmed();
    if (heading == kFirstForm) {
        entries = lines;
        return Form::First;
    }
    if (heading != kSecondForm || lines.isEmpty())
        return Form::NotWhole;
    const QByteArray own = lines.takeLast();
    const qsizetype before = list.lastIndexOf(own);
    if (own != lineOf(BackupManifest::kName, before,
                      QCryptographicHash::hash(list.left(before), kChecksum)))
        return Form::NotWhole;
    entries = lines;
    return Form::Second;
}

// The list is written after every file of its set, and a file is put in place by a rename,
// which keeps its time: a file changed no earlier than the list was changed after the backup
// (file times are read to the millisecond, so an edit right after the backup can carry the
// list's own time), while one that is older and still does not match stayed from an earlier set
// when the replacement of the files was cut off. A list of the first form cannot tell that from
// a list changed later.
QString notMatching(const QFile& file, const QString& name, const QDateTime& listWritten,
                    bool listChecked) {
    if (QFileInfo(file).lastModified() >= listWritten)
        return QStringLiteral("Die Datei „%1“ wurde seit dem Backup verändert.").arg(name);
    if (!listChecked)
        return QStringLiteral("Die Datei „%1“ passt nicht zur Liste „%2“: Entweder wurde das "
                              "Backup beim Schreiben unterbrochen, oder die Liste wurde seit dem "
                              "Backup verändert.")
            .arg(name, BackupManifest::kName);
    return unfinished(QStringLiteral("die Datei „%1“ gehört nicht zu diesem Backup.").arg(name));
}

// Why the file named in a line of the list does not match it; empty when it does.
QString mismatchOf(const QString& folder, const QByteArray& line, const QDateTime& listWritten,
                   bool listChecked) {
    const QList<QByteArray> fields = line.trimmed().split(';');
    bool sized = false;
    const qint64 size = fields.value(1).toLongLong(&sized);
    const QString name = QString::fromUtf8(fields[0]);
    // The program lists the files of its set and nothing else.
    if (fields.size() != 3 || !sized || !BackupSet::fileNames().contains(name))
        return damaged();
    const QString item = itemNamed(folder, name);
    if (item.isEmpty())
        return BackupManifest::missing(QStringLiteral("die Datei „%1“").arg(name));
    QFile file(folder + item);
    if (file.size() != size || !file.open(QIODevice::ReadOnly) ||
        checksumOf(file).toHex() != fields[2])
        return notMatching(file, name, listWritten, listChecked);
    return {};
}

// Why the set in folder is not whole or not as written; empty when it is, or holds no list.
QString problemIn(const QString& folder) {
    const QString item = itemNamed(folder, BackupManifest::kName);
    if (item.isEmpty())
        return writtenWithList(folder) ? listMissing() : QString();
    QFile file(folder + item);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Liste „%1“ kann nicht gelesen werden (%2).")
            .arg(BackupManifest::kName, file.errorString());
    const QByteArray list = file.readAll();
    QList<QByteArray> entries;
    const Form form = formOf(list, entries);
    if (form == Form::NotWhole)
        return damaged();
    const bool listChecked = form == Form::Second;
    const QDateTime listWritten = QFileInfo(file).lastModified();
    for (const QByteArray& entry : entries) {
        if (entry.trimmed().isEmpty())
            continue;
        const QString problem = mismatchOf(folder, entry, listWritten, listChecked);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

const QString BackupManifest::kName = QStringLiteral("Manifest.txt");

void BackupManifest::add(const QString& name, qint64 size, const QByteArray& checksum) {
    m_entries.append({name, size, checksum});
}

void BackupManifest::write(const QString& path) const {
    QByteArray list = kSecondForm + '\n';
    for (const Entry& entry : m_entries)
        list += lineOf(entry.name, entry.size, entry.checksum) + '\n';
    list += lineOf(kName, list.size(), QCryptographicHash::hash(list, kChecksum)) + '\n';
    BackupFile out(path);
    for (const QByteArray& line : list.split('\n')) {
        if (!line.isEmpty())
            out.writeLine(QByteArrayView(line));
    }
    out.close();
}

bool BackupManifest::names(const QString& folder, const QString& name) {
    const QString item = itemNamed(folder, kName);
    QFile file(folder + item);
    if (item.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> entries;
    if (formOf(file.readAll(), entries) == Form::NotWhole)
        return false;
    const QByteArray listed = name.toUtf8() + ';';
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const QByteArray& entry) { return entry.trimmed().startsWith(listed); });
}

QString BackupManifest::missing(const QString& what) {
    return QStringLiteral("Das Backup ist nicht vollständig: %1 fehlt.").arg(what);
}

QString BackupManifest::problemOf(const QString& folder) {
    const QString problem = problemIn(folder);
    if (!problem.isEmpty())
        qCWarning(lcBackup) << "backup set refused:" << problem;
    return problem;
}
