#include "db/mdlMain_database.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/DatabaseStanding.h"
#include "db/FolderLock.h"
#include "db/LastGoodStart.h"
#include "db/Log.h"
#include "db/StartWays.h"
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
#include <optional>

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
    if (QFileInfo(iniFile).isDir()) {
        why = QStringLiteral("an ihrer Stelle liegt ein Ordner");
        return {};
    }
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return {};
    }
    // UTF-8 as written on Linux, else the legacy encoding its bytes show (older files: MacRoman).
    const QString text = fw::decodeGuessed(file.readAll());
    return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

// Why the settings file names no folder that exists, as German sentences.
QString folderNotNamed(const QString& iniFile, const QString& named, const QString& why) {
    const QString ini = QDir::toNativeSeparators(iniFile);
    if (!why.isEmpty())
        return QStringLiteral("Die Datei „%1“ lässt sich nicht lesen (%2).").arg(ini, why);
    if (named.isEmpty())
        return QStringLiteral("Die Datei „%1“ nennt keinen Ordner für die Datenbank.").arg(ini);
    return QStringLiteral("Der Ordner „%1“, den die Datei „%2“ für die Datenbank nennt, fehlt.")
        .arg(QDir::toNativeSeparators(named), ini);
}

// The settings file names no folder that exists: the user learns it before the database of the
// default folder opens in its place, or the projects would seem lost. Where that database is not
// shown to hold everything of the last good start's (an older copy left there by a move), he
// chooses whether to open it for this start; the default ends the start. The default folder, or
// empty where the start ends.
QString defaultInstead(const QString& iniFile, const QString& named, const QString& why) {
    const QString problem = folderNotNamed(iniFile, named, why);
    qCWarning(lcDb).noquote() << problem;
    const LastGoodStart last = LastGoodStart::read();
    StartWays::Ways ways;
    ways.standard = defaultFolderPath();
    ways.standardStands = DatabaseStanding::of(ways.standard, last.folder, last.lineage);
    ways.standardNamed = false;
    if (ways.standardStands.current() ||
        ways.standardStands.kind() == DatabaseStanding::Kind::None ||
        ways.standardStands.kind() == DatabaseStanding::Kind::Unreadable) {
        MsgBox(true,
               problem + QStringLiteral(" KV-Horatally öffnet die Datenbank im Ordner „%1“. "
                                        "Wählen Sie Ihren Ordner unter „Einstellungen › "
                                        "Speicherort Datenbanken“, und starten Sie KV-Horatally "
                                        "erneut.")
                             .arg(QDir::toNativeSeparators(ways.standard)),
               QString(), QStringLiteral("KV-Horatally"));
        return defaultFolder();
    }
    const QString comesBack = QStringLiteral(" Ist er wieder da (etwa ein Laufwerk wieder "
                                             "angeschlossen), öffnet der nächste Start die "
                                             "Datenbank dort.");
    const bool missing = why.isEmpty() && !named.isEmpty();
    return StartWays::ask(problem + (missing ? comesBack : QString()), ways) ==
                   StartWays::Choice::Standard
               ? defaultFolder()
               : QString();
}

// The folder a start opens; empty where the user ended the start. named: the settings file is to
// name it once its database opens.
struct Located {
    QString folder;
    bool named = false;
};

// What of the lost database of folder is still found there, as German sentences.
QString leftOfLost(const QString& folder) {
    QString text;
    const QString copy = folder + DatabaseFiles::kProjectsCopy;
    if (QFileInfo::exists(copy))
        text += QStringLiteral(" Ihre Sicherungskopie „%1“ liegt noch dort.")
                    .arg(QDir::toNativeSeparators(copy));
    const QString backup = folder + QStringLiteral("Backup");
    if (!QDir(backup).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        text += QStringLiteral(" Ihre Datensicherung im Ordner „%1“ liegt noch dort.")
                    .arg(QDir::toNativeSeparators(backup));
    return text;
}

// Why the settings file names no folder (problem) though the last good start was in another
// folder than the default one, and how that folder stands, as German sentences.
QString iniLost(const QString& problem, const QString& lastFolder,
                const DatabaseStanding& lastStands) {
    const QString last = QDir::toNativeSeparators(lastFolder);
    if (!QFileInfo(lastFolder).isDir())
        return problem + QStringLiteral(" Auch der Ordner „%1“, in dem KV-Horatally zuletzt "
                                        "gestartet ist, fehlt.")
                             .arg(last);
    if (lastStands.kind() == DatabaseStanding::Kind::Unreadable)
        return problem + QStringLiteral(" Die Datenbank im Ordner „%1“, mit der KV-Horatally "
                                        "zuletzt gestartet ist, lässt sich mit dem Schlüssel "
                                        "dieses Programms nicht öffnen.")
                             .arg(last);
    if (lastStands.kind() == DatabaseStanding::Kind::None)
        return problem +
               QStringLiteral(" Im Ordner „%1“, in dem KV-Horatally zuletzt gestartet ist, liegt "
                              "keine Datenbank mehr.")
                   .arg(last) +
               leftOfLost(lastFolder);
    return problem;
}

// The settings file names no folder (problem: it was lost, is empty or cannot be read). Nothing
// is asked at a first start, after a last good start in the default folder, or where the
// default folder's database holds everything of the last good start's. Else the user learns it
// and chooses: back to the folder of the last good start where its database opens, else the
// default folder with what its database is; the default never opens an older copy.
std::optional<Located> backToLastStart(const QString& problemFirst) {
    const LastGoodStart last = LastGoodStart::read();
    const QString standard = defaultFolderPath();
    if (last.folder.isEmpty() || DatabaseFiles::sameFolder(last.folder, standard))
        return std::nullopt;
    StartWays::Ways ways;
    ways.standardStands = DatabaseStanding::of(standard, last.folder, last.lineage);
    if (ways.standardStands.current())
        return std::nullopt;
    const QString back = withSlash(last.folder);
    const DatabaseStanding backStands = QFileInfo(back).isDir()
                                            ? DatabaseStanding::of(back, last.folder, last.lineage)
                                            : DatabaseStanding();
    // His database is gone from there: nothing else opens or is made by Return.
    ways.hisLost = backStands.kind() == DatabaseStanding::Kind::None;
    if (backStands.kind() != DatabaseStanding::Kind::None &&
        backStands.kind() != DatabaseStanding::Kind::Unreadable) {
        ways.back = back;
        ways.backStands = backStands;
    } else if (ways.standardStands.kind() == DatabaseStanding::Kind::Unreadable) {
        ways.refused << standard;
    } else {
        ways.standard = standard;
    }
    const QString problem = iniLost(problemFirst, back, backStands);
    qCWarning(lcDb).noquote() << problem;
    switch (StartWays::ask(problem, ways)) {
    case StartWays::Choice::Back:
        return Located{back, true};
    case StartWays::Choice::Standard:
        return Located{defaultFolder(), true};
    case StartWays::Choice::New:
    case StartWays::Choice::End:
        break;
    }
    return Located{};
}

// Without the settings file, the default folder opens where nothing speaks against it.
Located withoutIniFile(const QString& iniFile) {
    const QString problem =
        QStringLiteral("Die Datei „%1“, die den Ordner Ihrer Datenbank nennt, fehlt.")
            .arg(QDir::toNativeSeparators(iniFile));
    return backToLastStart(problem).value_or(Located{defaultFolder()});
}

// A settings file that is empty or cannot be read leads back as a lost one does; where that
// asks nothing, the user learns it before the default folder's database opens.
Located unreadIniFile(const QString& iniFile, const QString& named, const QString& why) {
    if (std::optional<Located> found = backToLastStart(folderNotNamed(iniFile, named, why)))
        return *found;
    return {defaultInstead(iniFile, named, why)};
}

// A database beside the program wins; then the folder that the settings file names, when it
// exists; else the default folder. The settings file is never changed here.
Located locateDatabaseFolder() {
    sgAppPath = fw::Folders::application();
    const QString iniFile = DatabaseFolderFile();
    if (QFileInfo::exists(sgAppPath + DatabaseFiles::kProjectsFile))
        return {sgAppPath};
    if (!QFileInfo::exists(iniFile))
        return withoutIniFile(iniFile);
    QString why;
    const QString named = readIniFolder(iniFile, why);
    if (!why.isEmpty() || named.isEmpty())
        return unreadIniFile(iniFile, named, why);
    if (!QFileInfo(named).isDir())
        return {defaultInstead(iniFile, named, why)};
    return {withSlash(QFileInfo(named).absoluteFilePath())};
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

// How the start came to a folder: found (named by the settings file, or the default one), or
// chosen by the user in one of its questions, which told him what opens or is made there.
enum class Reached { Found, Chosen };

bool openIn(const QString& folder, Reached reached);

// Offers the database of folder as a way on (way, standing) where it opens, judged against the
// last good start's; where it opens under no key, the folder is among the refused. True where
// it was offered.
bool offerWhereItOpens(const QString& folder, const LastGoodStart& last, QString& way,
                       DatabaseStanding& standing, QStringList& refused) {
    const DatabaseStanding stands = DatabaseStanding::of(folder, last.folder, last.lineage);
    if (stands.kind() == DatabaseStanding::Kind::Unreadable)
        refused << folder;
    if (stands.kind() == DatabaseStanding::Kind::None ||
        stands.kind() == DatabaseStanding::Kind::Unreadable)
        return false;
    way = folder;
    standing = stands;
    return true;
}

// Whether this start told the user that its record of the last good start cannot be kept.
bool& toldUnkept() {
    static bool told = false;
    return told;
}

// Keeps the record of the last good start: as the start of a session, or as its end. Where that
// fails, the user learns why once per start (empty: nothing to tell).
QString rememberStart(const QString& folder, fw::Database& db, bool ended) {
    const QString reason = LastGoodStart::remember(folder, db, ended);
    if (reason.isEmpty() || toldUnkept())
        return {};
    toldUnkept() = true;
    return QStringLiteral("Die Datei „%1KVDB-zuletzt.ini“, in der KV-Horatally seinen letzten "
                          "Start mit Ihrer Datenbank festhält, konnte nicht geschrieben werden: "
                          "%2. Ist Ihre Datenbank später beschädigt oder fehlt ihr Ordner, "
                          "erkennt KV-Horatally daher keine Kopie von ihr als Ihre Datenbank.")
        .arg(QDir::toNativeSeparators(fw::Folders::preferences()), reason);
}

// The database of the folder opened: the record of the last good start names it.
void opened(const QString& folder) {
    if (const QString problem = rememberStart(folder, ActiveConnection(), false);
        !problem.isEmpty())
        MsgBox(true, problem, QString(), QStringLiteral("KV-Horatally"));
}

// The ways on from a folder whose database opens under no key: back to the folder of the last
// good start where it is another one whose database opens; else the default folder, unless it
// is this one or its database opens under no key either. Each database is judged against the
// last good start's.
StartWays::Ways waysFrom(const QString& folder) {
    StartWays::Ways ways;
    const LastGoodStart last = LastGoodStart::read();
    ways.own = !last.folder.isEmpty() && DatabaseFiles::sameFolder(last.folder, folder);
    if (!ways.own && QFileInfo(last.folder).isDir() &&
        offerWhereItOpens(withSlash(last.folder), last, ways.back, ways.backStands, ways.refused))
        return ways;
    const QString standard = defaultFolderPath();
    if (DatabaseFiles::sameFolder(standard, folder))
        return ways;
    const DatabaseStanding stands = DatabaseStanding::of(standard, last.folder, last.lineage);
    if (stands.kind() == DatabaseStanding::Kind::Unreadable) {
        ways.refused << standard;
        return ways;
    }
    ways.standard = standard;
    ways.standardStands = stands;
    return ways;
}

// The database of the folder the user chose opens; only then does "KVDB.ini" name it (or the
// folder where the start went on from there), for the next starts too.
bool switchTo(const QString& folder) {
    if (!openIn(folder, Reached::Chosen))
        return false;
    if (const QString problem = WriteDatabaseFolderFile(sgDatabasePath); !problem.isEmpty())
        MsgBox(true, problem, QString(), QStringLiteral("KV-Horatally"));
    return true;
}

// Whether the last good start opened the database of folder: a database missing there is lost,
// not yet to be made.
bool lastStartWasIn(const QString& folder) {
    const QString last = LastGoodStart::read().folder;
    return !last.isEmpty() && DatabaseFiles::sameFolder(last, folder);
}

// That no copy of the lost database of folder was found, as a German sentence.
QString notFoundElsewhere(const QString& folder) {
    const QString standard = defaultFolderPath();
    if (DatabaseFiles::sameFolder(standard, folder))
        return QStringLiteral(" Eine Kopie Ihrer Datenbank hat KV-Horatally dort nicht gefunden.");
    return QStringLiteral(" Eine Kopie Ihrer Datenbank hat KV-Horatally weder dort noch im Ordner "
                          "„%1“ gefunden.")
        .arg(QDir::toNativeSeparators(standard));
}

// The ways on from a lost database in folder: the default folder, where it is another one and
// holds a database; a new database in folder.
StartWays::Ways waysFromLost(const QString& folder) {
    StartWays::Ways ways;
    ways.lost = folder;
    ways.hisLost = true;
    const QString standard = defaultFolderPath();
    if (DatabaseFiles::sameFolder(standard, folder))
        return ways;
    offerWhereItOpens(standard, LastGoodStart::read(), ways.standard, ways.standardStands,
                      ways.refused);
    return ways;
}

// The folder of the last good start is there, its database is not: it was removed, or the folder
// is the mount point of a drive that is away. Nothing is made or written before the user chose:
// the database of the default folder, a new one here, or the end, the default.
bool openInsteadOfLost(const QString& folder) {
    const StartWays::Ways ways = waysFromLost(folder);
    QString problem = QStringLiteral("Im Ordner „%1“, in dem KV-Horatally zuletzt gestartet ist, "
                                     "fehlt Ihre Datenbank „%2“. Ist der Ordner der Einhängepunkt "
                                     "eines Laufwerks, das gerade nicht angeschlossen ist, "
                                     "schließen Sie es an und starten Sie KV-Horatally erneut.")
                          .arg(QDir::toNativeSeparators(folder),
                               QDir::toNativeSeparators(folder + DatabaseFiles::kProjectsFile));
    const QString left = leftOfLost(folder);
    problem += left;
    if (left.isEmpty() && ways.standard.isEmpty() && ways.refused.isEmpty())
        problem += notFoundElsewhere(folder);
    switch (StartWays::ask(problem, ways)) {
    case StartWays::Choice::Standard:
        return switchTo(defaultFolder());
    case StartWays::Choice::New:
        // Its safety copy is kept, which the new database's would replace; its backup set stays
        // where "Recover" finds it.
        if (!UnreadableDatabase::replaceByNew(folder, QStringLiteral("aufbewahrt"),
                                              UnreadableDatabase::BackupSet::LeftInPlace))
            return false;
        opened(folder);
        return true;
    case StartWays::Choice::Back:
    case StartWays::Choice::End:
        break;
    }
    return false;
}

// The database of the folder opened or made; where it opens under no key, the user chooses
// between the folder of the last good start (else the default folder), a new database (in the
// folder of the last good start only) and the end. A new database is made silently only where
// no good start had one in a folder found, or where the user chose the folder for it.
bool openIn(const QString& folder, Reached reached) {
    sgDatabasePath = folder;
    holdAndSettle(folder);
    if (reached == Reached::Found && !QFileInfo::exists(folder + DatabaseFiles::kProjectsFile) &&
        lastStartWasIn(folder))
        return openInsteadOfLost(folder);
    CProjects projects;
    if (projects.CreateProjectsDB(folder, false)) {
        opened(folder);
        return true;
    }
    if (!projects.OpensUnderNoKey())
        return false;
    const StartWays::Ways ways = waysFrom(folder);
    switch (StartWays::ask(UnreadableDatabase::problem(folder), ways)) {
    case StartWays::Choice::Back:
        return switchTo(ways.back);
    case StartWays::Choice::Standard:
        return switchTo(defaultFolder());
    case StartWays::Choice::New:
        if (!UnreadableDatabase::replaceByNew(folder))
            return false;
        opened(folder);
        return true;
    case StartWays::Choice::End:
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
    toldUnkept() = false;
    const Located found = locateDatabaseFolder();
    const bool opened =
        !found.folder.isEmpty() &&
        (found.named ? switchTo(found.folder) : openIn(found.folder, Reached::Found));
    // Told once the start knows where it goes on: the folder found may hold a database that does
    // not open, and the user's answer leads elsewhere or ends the start.
    for (const QString& text : DatabaseMove::takeNoteReports(opened ? sgDatabasePath : QString()))
        MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
    return opened;
}

QString RememberDatabaseStand() {
    if (!ProjectsDBOpen())
        return {};
    // While another program works in the same folder, the session of its database goes on.
    const bool alone = folderHold() && folderHold()->tryExclusive();
    if (alone)
        folderHold()->share();
    return rememberStart(sgDatabasePath, *gActiveProjectsDB, alone);
}

void ReleaseDatabaseFolder() {
    folderHold().reset();
}

} // namespace mdlMain
