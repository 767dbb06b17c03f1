#include "backup/CBackup.h"

#include "backup/BackupManifest.h"
#include "backup/BackupSet.h"
#include "backup/Log.h"
#include "fw/Clock.h"
#include "fw/Encoding.h"
#include "fw/SafeFile.h"
#include "fw/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>
#include <algorithm>

namespace {

constexpr int kKeptVersions = 5;

// A version folder's name: "KVHT", the start of the backup, "KVHT". Only folders of exactly this
// form are counted and removed, never an item of the user's.
const QRegularExpression kVersionFolder(
    QStringLiteral("^KVHT(\\d+)\\.(\\d\\d)\\.(\\d\\d) (\\d\\d)\\.(\\d\\d)\\.(\\d\\d)KVHT$"));

QString versionFolderName(const QDateTime& start) {
    return QStringLiteral("KVHT%1%2KVHT")
        .arg(start.date().year())
        .arg(start.toString(QStringLiteral(".MM.dd HH.mm.ss")));
}

// The moment in a version folder's name, for its age.
QDateTime startOf(const QString& name) {
    const QRegularExpressionMatch match = kVersionFolder.match(name);
    return QDateTime(
        QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()),
        QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()));
}

const QString kStamp = QStringLiteral("VersionStamp.csv");

// The first line's fourth field; the file may be MacRoman or UTF-8 with a byte-order mark, and
// the version holds only digits and points either way.
QString versionText(QFile& file) {
    QByteArray line = file.readLine();
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return fw::decode(line, fw::Encoding::MacRoman).trimmed().section(QLatin1Char(';'), 3, 3);
}

QString versionText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? versionText(file) : QString();
}

bool isVersion(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    return form.match(text).hasMatch();
}

// A set of this or an older version can be read back; a newer one may hold what this does not
// know.
bool acceptedVersion(const QString& text) {
    if (!isVersion(text))
        return false;
    const QVersionNumber running(fw::Version::major, fw::Version::minor, fw::Version::revision);
    return QVersionNumber::fromString(text) <= running;
}

void removeOldestVersions(const QString& folder) {
    QStringList versions;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                      QDir::NoSymLinks | QDir::Hidden)) {
        if (kVersionFolder.match(name).hasMatch())
            versions.append(name);
    }
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return startOf(a) < startOf(b); });
    for (qsizetype i = 0; i + kKeptVersions < versions.size(); ++i) {
        if (!QDir(folder + versions[i]).removeRecursively())
            qCWarning(lcBackup) << "old backup version not removed:" << folder + versions[i];
    }
}

} // namespace

QStringList CBackup::itemsOfTheSet() const {
    const QStringList names = BackupSet::fileNames();
    QStringList found(names.size());
    for (const QString& item : QDir(oBackupFolder).entryList(QDir::Files | QDir::Hidden)) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (found[i].isEmpty() && item.compare(names[i], Qt::CaseInsensitive) == 0)
                found[i] = item;
        }
    }
    // A file that only later versions write may be left from another set: an earlier version
    // writing into the folder neither replaces it nor lists it.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (BackupSet::files()[i].optional && !found[i].isEmpty() &&
            !BackupManifest::names(oBackupFolder, names[i]))
            found[i].clear();
    }
    return found;
}

bool CBackup::CheckVersion() {
    const QString stamp = itemsOfTheSet().value(BackupSet::fileNames().indexOf(kStamp));
    return !stamp.isEmpty() && acceptedVersion(versionText(oBackupFolder + stamp));
}

QString CBackup::VersionProblem() const {
    const QString stamp = itemsOfTheSet().value(BackupSet::fileNames().indexOf(kStamp));
    if (stamp.isEmpty())
        return BackupManifest::missing(QStringLiteral("die Datei „%1“").arg(kStamp));
    QFile file(oBackupFolder + stamp);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden (%2).")
            .arg(kStamp, file.errorString());
    if (file.size() == 0)
        return QStringLiteral("Das Backup ist nicht vollständig: die Datei „%1“ ist leer.")
            .arg(kStamp);
    const QString version = versionText(file);
    if (!isVersion(version))
        return QStringLiteral("Die Datei „%1“ nennt keine Version von KV-Horatally: Sie ist "
                              "unvollständig oder wurde verändert.")
            .arg(kStamp);
    if (!acceptedVersion(version))
        return QStringLiteral("Das Backup wurde mit KV-Horatally %1 geschrieben, einer späteren "
                              "Version als dieser (%2): Es lässt sich nur mit KV-Horatally %1 "
                              "oder einer späteren Version zurückspielen.")
            .arg(version, fw::Version::text());
    return {};
}

QString CBackup::MissingFile() const {
    const QStringList items = itemsOfTheSet();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].isEmpty() && !BackupSet::files()[i].optional)
            return BackupManifest::missing(
                QStringLiteral("die Datei „%1“").arg(BackupSet::fileNames()[i]));
    }
    return {};
}

bool CBackup::CheckBackupFolder() {
    return CheckVersion() && MissingFile().isEmpty();
}

void CBackup::CopyBackupFiles() {
    const QString version = oBackupFolder + versionFolderName(fw::Clock::now()) + QLatin1Char('/');
    // A second backup within the same second keeps the version made by the first.
    if (QFileInfo::exists(version) || !CheckBackupFolder())
        return;
    if (!QDir().mkdir(version, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        qCWarning(lcBackup) << "backup version folder not created:" << version;
        return;
    }
    QStringList items = itemsOfTheSet();
    if (QFileInfo::exists(oBackupFolder + BackupManifest::kName))
        items.append(BackupManifest::kName);
    items.removeAll(QString());
    for (const QString& item : items) {
        if (!keepFile(oBackupFolder + item, version + item))
            qCWarning(lcBackup) << "backup file not kept in the version folder:" << item;
    }
    // The earlier set's new names reach the disk before its files are replaced.
    fw::SafeFile::syncFolder(version);
    fw::SafeFile::syncFolder(oBackupFolder);
    m_keptIn = version;
    removeOldestVersions(oBackupFolder);
}
