#include "db/mdlMain_database.h"

#include "db/CProjects.h"
#include "db/Log.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace mdlMain {

std::unique_ptr<fw::Database> gActiveProjectsDB;
QString sgAppPath;
QString sgDatabasePath;

namespace {

const QString kIniName = QStringLiteral("KVDB.ini");
const QString kDatabaseName = QStringLiteral("HortalProjects.ht");

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// "KV-HT Datenbanken" in the user's Documents folder, created when missing.
QString defaultFolder() {
    const QString folder = fw::Folders::documents() + QStringLiteral("KV-HT Datenbanken/");
    QDir().mkpath(folder);
    return folder;
}

// The first line of the settings file.
QString readIniFolder(const QString& iniFile) {
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDb) << "Einstellungsdatei nicht lesbar:" << iniFile << file.errorString();
        return {};
    }
    // UTF-8 as written on Linux, else the legacy encoding its bytes show (older files: MacRoman).
    const QString text = fw::decodeGuessed(file.readAll());
    return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

// A database beside the program wins; then the folder that the settings file names, when it
// exists; else the default folder. The settings file is never changed here.
QString locateDatabaseFolder() {
    sgAppPath = fw::Folders::application();
    const QString iniFile = DatabaseFolderFile();
    if (QFileInfo::exists(sgAppPath + kDatabaseName))
        return sgAppPath;
    if (!QFileInfo::exists(iniFile))
        return defaultFolder();
    const QString named = readIniFolder(iniFile);
    if (named.isEmpty() || !QFileInfo(named).isDir()) {
        qCWarning(lcDb) << "Der Ordner aus" << iniFile << "fehlt:" << named
                        << "- die Datenbank im Dokumentenordner wird genommen";
        return defaultFolder();
    }
    return withSlash(QFileInfo(named).absoluteFilePath());
}

} // namespace

QString DatabaseFolderFile() {
    const QString beside = fw::Folders::application() + kIniName;
    return QFileInfo::exists(beside) ? beside : fw::Folders::preferences() + kIniName;
}

QString WriteDatabaseFolderFile(const QString& folder) {
    QSaveFile file(DatabaseFolderFile());
    if (file.open(QIODevice::WriteOnly) && file.write(folder.toUtf8() + '\n') >= 0 && file.commit())
        return {};
    qCWarning(lcDb) << "KVDB.ini nicht geschrieben:" << file.fileName() << file.errorString();
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

bool ProjectsDBOpen() {
    return gActiveProjectsDB && gActiveProjectsDB->isConnected();
}

fw::Database& ActiveConnection() {
    if (!gActiveProjectsDB || !gActiveProjectsDB->isConnected())
        throw fw::DatabaseError(QStringLiteral("keine Verbindung zur Projektdatenbank"), 21);
    return *gActiveProjectsDB;
}

bool SetActualProjectsDB() {
    sgDatabasePath = locateDatabaseFolder();
    return CProjects().CreateProjectsDB(sgDatabasePath, false);
}

} // namespace mdlMain
