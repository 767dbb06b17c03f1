/*
 * Keeps a local copy of the version file and looks up values in it. GetVersionInfoFromKV() fetches
 * and replaces the file, GetVersionInfo() reads it afresh on each call, and DeleteVersionInfo()
 * removes it when no version can be read from it. All three find it through VersionFilePath(), so
 * they follow the current database path.
 */
#include "plugins/mdlMain_version.h"

#include "common/CCryptData.h"
#include "db/mdlMain_database.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"
#include "plugins/HttpGet.h"
#include "plugins/Log.h"
#include "plugins/MakerServer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mdlMain {
namespace {

// A version file holds a few short lines; anything larger is no version file.
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

} // namespace

QString VersionFilePath() {
    // The longer name must go first: removing "HortalProjects.ht" first would leave ".vdb" behind,
    // and the folder would no longer match the program's.
    QString folder =
        fw::Text::replaceAll(sgDatabasePath, QStringLiteral("HortalProjects.ht.vdb"), {});
    folder = fw::Text::replaceAll(folder, QStringLiteral("HortalProjects.ht"), {});
    if (folder.compare(sgAppPath, Qt::CaseInsensitive) == 0)
        return sgAppPath + QStringLiteral("KVVersion.dat");
    return fw::Folders::preferences() + QStringLiteral("KVVersion.dat");
}

void DeleteVersionInfo() {
    const QString file = VersionFilePath();
    // An oversized or unreadable file also yields an empty version and is therefore removed too.
    if (GetVersionInfo(QStringLiteral("Version")).isEmpty() && QFile::exists(file))
        QFile::remove(file);
}

void GetVersionInfoFromKV() {
    const QUrl counter = MakerServer::address(QStringLiteral("/Download/download.php?id=24"));
    if (counter.isEmpty())
        return;
    // The result is ignored, so a failure here does not stop the fetch of the version file.
    HttpGet::run(counter, kMaxVersionFileBytes);
    const HttpGet version = HttpGet::run(
        MakerServer::address(QStringLiteral("/Download/KV-HT2/Version.ini")), kMaxVersionFileBytes);
    // Only a whole answer replaces the file, and only once it is written whole.
    if (!version.whole)
        return;
    QString reason;
    if (!fw::SafeFile::write(VersionFilePath(), version.body, &reason))
        qCWarning(lcPlugins) << "the version file could not be written:" << reason;
}

QString GetVersionInfo(const QString& key) {
    const QString path = VersionFilePath();
    // A missing file has size 0 and passes this test; the failed read below then returns the empty
    // text.
    if (QFileInfo(path).size() > kMaxVersionFileBytes)
        return {};
    QString text;
    if (!fw::readTextFile(path, fw::Encoding::WindowsAnsi, text))
        return {};
    const QString start = key + QLatin1Char('=');
    // "\r\n" stands first so that a Windows line end counts as one break, not two.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        // Each line is converted on its own before the comparison. With the key "Version", a plain
        // line "version=2.1" gives "2.1"; the "=" keeps a longer key such as "VersionInfo" from
        // matching.
        const QString plain = CCryptData::CryptDataInMemory(false, line);
        if (plain.startsWith(start, Qt::CaseInsensitive))
            return plain.mid(start.size());
    }
    return {};
}

} // namespace mdlMain
