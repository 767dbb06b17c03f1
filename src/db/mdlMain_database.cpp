#include "db/mdlMain_database.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/FolderLock.h"
#include "db/Log.h"
#include "db/UnreadableDatabase.h"
#include "db/WaitingWatch.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mdlMain {

std::unique_ptr<fw::Database> gActiveProjectsDB;
QString sgAppPath;
QString sgDatabasePath;

namespace {

const QString kIniName = QStringLiteral("KVDB.ini");

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// "KV-HT Datenbanken" in the user's Documents folder.
QString defaultFolderPath() {
    return fw::Folders::documents() + QStringLiteral("KV-HT Datenbanken/");
}

// The default folder, created when missing.
QString defaultFolder() {
    const QString folder = defaultFolderPath();
    QDir().mkpath(folder);
    return folder;
}

// The first line of the settings file; why is set when the file cannot be read.
QString readIniFolder(const QString& iniFile, QString& why) {
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return {};
    }
    // UTF-8 as written on Linux, else the legacy encoding its bytes show (older files: MacRoman).
    const QString text = fw::decodeGuessed(file.readAll());
    return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

// The settings file names no folder that exists: the user learns it before another database opens
// in its place, or the projects would seem lost.
void tellFolderNotNamed(const QString& iniFile, const QString& named, const QString& why) {
    const QString ini = QDir::toNativeSeparators(iniFile);
    const QString problem =
        !why.isEmpty() ? QStringLiteral("Die Datei „%1“ lässt sich nicht lesen (%2).").arg(ini, why)
        : named.isEmpty()
            ? QStringLiteral("Die Datei „%1“ nennt keinen Ordner für die Datenbank.").arg(ini)
            : QStringLiteral("Der Ordner „%1“, den die Datei „%2“ für die Datenbank nennt, fehlt.")
                  .arg(QDir::toNativeSeparators(named), ini);
    qCWarning(lcDb).noquote() << problem;
    MsgBox(true,
           problem + QStringLiteral(" KV-Horatally öffnet die Datenbank im Ordner „%1“. Wählen Sie "
                                    "Ihren Ordner unter „Einstellungen › Speicherort "
                                    "Datenbanken“, und starten Sie KV-Horatally erneut.")
                         .arg(QDir::toNativeSeparators(defaultFolder())),
           QString(), QStringLiteral("KV-Horatally"));
}

// A database beside the program wins; then the folder that the settings file names, when it
// exists; else the default folder. The settings file is never changed here.
QString locateDatabaseFolder() {
    sgAppPath = fw::Folders::application();
    const QString iniFile = DatabaseFolderFile();
    if (QFileInfo::exists(sgAppPath + DatabaseFiles::kProjectsFile))
        return sgAppPath;
    if (!QFileInfo::exists(iniFile))
        return defaultFolder();
    QString why;
    const QString named = readIniFolder(iniFile, why);
    if (named.isEmpty() || !QFileInfo(named).isDir()) {
        tellFolderNotNamed(iniFile, named, why);
        return defaultFolder();
    }
    return withSlash(QFileInfo(named).absoluteFilePath());
}

// The folder of the last start whose database opened, one line in the preferences folder: the
// way back when a later start finds a database that does not open with the key.
QString lastGoodFile() {
    return fw::Folders::preferences() + QStringLiteral("KVDB-zuletzt.ini");
}

QString lastGoodFolder() {
    QString why;
    return readIniFolder(lastGoodFile(), why);
}

void rememberGoodStart(const QString& folder) {
    if (lastGoodFolder() == folder)
        return;
    QString reason;
    if (!fw::SafeFile::write(lastGoodFile(), folder.toUtf8() + '\n', &reason))
        qCWarning(lcDb) << "the folder of this start could not be remembered:" << reason;
}

// This program's hold on its database folder, from the start until the quit.
std::unique_ptr<FolderLock>& folderHold() {
    static std::unique_ptr<FolderLock> hold;
    return hold;
}

// Holds the folder for as long as the program runs, before anything there is looked at: a start
// waits here while another program's quit moves a database into it, and no move goes into it
// later. What a move left there is settled with the folder to itself, then the hold is shared.
void holdAndSettle(const QString& folder) {
    auto hold = std::make_unique<FolderLock>(folder);
    if (!hold->tryExclusive())
        hold->share();
    folderHold() = std::move(hold);
    DatabaseMove::settleFolder(folder);
    folderHold()->share();
    // Told now: a start that ends before its database opens must not swallow it.
    for (const QString& text : DatabaseMove::takeReports())
        MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

bool openIn(const QString& folder);

// The ways on from a folder whose database opens under no key: back to the folder of the last
// good start where it is another one; else the default folder, unless it is this one.
UnreadableDatabase::Ways waysFrom(const QString& folder) {
    UnreadableDatabase::Ways ways;
    const QString lastGood = lastGoodFolder();
    ways.own = !lastGood.isEmpty() && DatabaseFiles::sameFolder(lastGood, folder);
    if (!ways.own && QFileInfo(lastGood).isDir()) {
        ways.back = withSlash(lastGood);
        return ways;
    }
    const QString standard = defaultFolderPath();
    if (DatabaseFiles::sameFolder(standard, folder))
        return ways;
    ways.standard = standard;
    ways.standardHoldsDatabase = QFileInfo::exists(standard + DatabaseFiles::kProjectsFile);
    return ways;
}

// "KVDB.ini" names the folder from now on, and its database opens.
bool switchTo(const QString& folder) {
    if (const QString problem = WriteDatabaseFolderFile(folder); !problem.isEmpty())
        MsgBox(true, problem, QString(), QStringLiteral("KV-Horatally"));
    return openIn(folder);
}

// The database of the folder opened or made; where it opens under no key, the user chooses
// between the folder of the last good start (else the default folder), a new database (in the
// folder of the last good start only) and the end.
bool openIn(const QString& folder) {
    sgDatabasePath = folder;
    holdAndSettle(folder);
    CProjects projects;
    if (projects.CreateProjectsDB(folder, false)) {
        rememberGoodStart(folder);
        return true;
    }
    if (!projects.OpensUnderNoKey())
        return false;
    const UnreadableDatabase::Ways ways = waysFrom(folder);
    switch (UnreadableDatabase::ask(folder, ways)) {
    case UnreadableDatabase::Choice::Back:
        return switchTo(ways.back);
    case UnreadableDatabase::Choice::Standard:
        return switchTo(defaultFolder());
    case UnreadableDatabase::Choice::New:
        if (!UnreadableDatabase::replaceByNew(folder))
            return false;
        rememberGoodStart(folder);
        return true;
    case UnreadableDatabase::Choice::End:
        break;
    }
    return false;
}

} // namespace

QString DatabaseFolderFile() {
    const QString beside = fw::Folders::application() + kIniName;
    return QFileInfo::exists(beside) ? beside : fw::Folders::preferences() + kIniName;
}

QString WriteDatabaseFolderFile(const QString& folder) {
    const QString file = DatabaseFolderFile();
    QString reason;
    if (fw::SafeFile::write(file, folder.toUtf8() + '\n', &reason))
        return {};
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(file), reason);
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
    // A move that a quit did not finish is settled before any database opens: the mover's own
    // (which may change the folder "KVDB.ini" names), then one into the folder found.
    DatabaseMove::settleNotedMove();
    WaitingWatch::opened();
    const bool opened = openIn(locateDatabaseFolder());
    // Told once the start knows where it goes on: the folder found may hold a database that does
    // not open, and the user's answer leads elsewhere or ends the start.
    for (const QString& text : DatabaseMove::takeNoteReports(opened ? sgDatabasePath : QString()))
        MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
    return opened;
}

void ReleaseDatabaseFolder() {
    folderHold().reset();
}

} // namespace mdlMain
