#include "db/CProjects.h"

#include "common/mdlMain_messages.h"
#include "db/AccessPassword.h"
#include "db/CInvProjects.h"
#include "db/CPrefs.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseLineage.h"
#include "db/KeptChangesReport.h"
#include "db/LastGoodStart.h"
#include "db/LeftJournal.h"
#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/WaitingWatch.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

void showMessage(const QString& message, const QString& mode = QString()) {
    mdlMain::MsgBox(true, message, mode, kTitle);
}

// Ends the program once its event loop runs; the caller stops the start itself.
void quitProgram() {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

const QString kNotOpened = QStringLiteral(
    "Leider konnte nicht auf die Projektdatenbank zurückgegriffen werden! Es wird die letzte "
    "Backup-Datenbank zurückgeschrieben! Bitte starten Sie KV-Horatally erneut!");
const QString kNotCreated = QStringLiteral(
    "Leider konnte keine Projekt-DB angelegt werden! Wenden Sie sich an den Support!");

// The user reads it, and the log keeps it.
void tell(const QString& message) {
    qCWarning(lcDb).noquote() << message;
    showMessage(message);
}

// The program ends after this message rather than lose the changes of a whole session.
void showUnwritable(const QString& file, const QString& reason) {
    tell(QStringLiteral("Die Projektdatenbank „%1“ kann nicht beschrieben werden. %2 "
                        "Damit keine Änderungen verloren gehen, wird KV-Horatally beendet. "
                        "Bitte geben Sie die Datei und ihren Ordner zum Schreiben frei und "
                        "starten Sie KV-Horatally erneut.")
             .arg(QDir::toNativeSeparators(file), reason));
}

enum class Usable { Yes, No, UnderNoKey };

// Whether an existing file may be opened. One that cannot be written or that another program
// holds locked is not: the user hears why. A journal beside it that belongs to another state of
// it is set aside first (told), so that no connection plays it into this file. One without any
// table, left by a creation that was cut off, is removed so that it is made anew. One that does not
// open with the key is opened (and its safety copy put back) only where that copy opens with the
// key: else it is another user's or damaged, and the caller asks what to do.
Usable usableFile(const QString& file, const QString& copy) {
    const QString problem = DatabaseFiles::writeProblem(file);
    if (!problem.isEmpty()) {
        showUnwritable(file, problem);
        return Usable::No;
    }
    bool journalInTheWay = false;
    if (const QString told = LeftJournal::settle(file, journalInTheWay); !told.isEmpty())
        tell(told);
    if (journalInTheWay)
        return Usable::No;
    switch (DatabaseFiles::inspect(file, fw::Database::defaultKey())) {
    case DatabaseFiles::FileState::Locked:
        tell(QStringLiteral("Die Projektdatenbank „%1“ wird gerade von einem anderen "
                            "Programm benutzt und ist gesperrt. Bitte beenden Sie das andere "
                            "Programm und starten Sie KV-Horatally danach erneut.")
                 .arg(QDir::toNativeSeparators(file)));
        return Usable::No;
    case DatabaseFiles::FileState::NoTables:
        qCInfo(lcDb) << "Leere Projektdatenbank wird neu angelegt:" << file;
        DatabaseFiles::removeWithJournal(file);
        return Usable::Yes;
    case DatabaseFiles::FileState::Unreadable:
        return DatabaseFiles::opensWithKey(copy, fw::Database::defaultKey()) ? Usable::Yes
                                                                             : Usable::UnderNoKey;
    default:
        return Usable::Yes;
    }
}

// Kept changes that do not go into the database are set aside, never lost; the user hears
// what they hold and where they lie.
void writeKeptChanges(fw::Database& db) {
    const QList<fw::UnwrittenChanges> unwritten = db.writeKeptChanges();
    if (unwritten.isEmpty())
        return;
    tell(KeptChangesReport::message(db.databaseFile, unwritten, db));
}

void createAddressTable() {
    CInvProjects().StructureAvailableAndExecute();
}

} // namespace

bool CProjects::CreateProjectsDB(const QString& databaseFolder, bool) {
    const QString file = databaseFolder + DatabaseFiles::kProjectsFile;
    m_opensUnderNoKey = false;
    if (QFileInfo::exists(file)) {
        const Usable usable = usableFile(file, databaseFolder + DatabaseFiles::kProjectsCopy);
        m_opensUnderNoKey = usable == Usable::UnderNoKey;
        if (usable != Usable::Yes)
            return false;
    }
    const bool creating = !QFileInfo::exists(file);
    try {
        const bool opened = creating ? NewProjectsDB(databaseFolder, file) : OpenProjectsDB(file);
        if (!opened)
            return false;
        DatabaseLineage::open(*mdlMain::gActiveProjectsDB, databaseFolder,
                              LastGoodStart::read().lineage);
        BuildDemoDBExt();
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcDb) << "Projektdatenbank nicht geöffnet:" << file << error.what();
        mdlMain::gActiveProjectsDB.reset();
        if (creating)
            showMessage(kNotCreated);
        else
            showMessage(kNotOpened, QStringLiteral("RestoreProjectsDB"));
        return false;
    }
}

bool CProjects::OpenProjectsDB(const QString& file) {
    mdlMain::gActiveProjectsDB = std::make_unique<fw::Database>();
    mdlMain::gActiveProjectsDB->databaseFile = file;
    const bool connected = mdlMain::gActiveProjectsDB->connect();
    // What a run that ended while the file took no writes could not write, it kept aside.
    if (connected)
        writeKeptChanges(*mdlMain::gActiveProjectsDB);
    createAddressTable();
    if (!connected) {
        mdlMain::gActiveProjectsDB.reset();
        showMessage(kNotOpened, QStringLiteral("RestoreProjectsDB"));
        // Answering the message may have put a new database in place; the start goes on there.
        return mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
    }
    WatchedTimes::MakeWhereMissing(*mdlMain::gActiveProjectsDB);
    WaitingWatch::MakeWhereMissing(*mdlMain::gActiveProjectsDB);
    CPrefs prefs;
    prefs.GetVersionStamp();
    if (prefs.sVersionStamp == QStringLiteral("Nil")) {
        showMessage(QStringLiteral(
            "SIe haben noch eine alte Version der Datenbank vorliegen. Bitte starten Sie das "
            "Release 2.1.21 und nehmen Sie unter Optionen / Backup ein Backup Ihrer Daten vor. "
            "Dieses können sie anschließend mit dieser Version recovern!"));
        quitProgram();
        return false;
    }
    if (prefs.sVersionStamp != fw::Version::text()) {
        const ProcessingStamp stamp = ProcessingStamp::now();
        mdlMain::gActiveProjectsDB->execute(
            QStringLiteral("UPDATE T_SysVersionStamp SET sProcessingDate = ?, sProcessingTime = "
                           "?, sVersion = ?"),
            {stamp.date, stamp.time, fw::Version::text()});
    }
    AccessPassword::ReplaceOlderForm();
    return true;
}

bool CProjects::NewProjectsDB(const QString& databaseFolder, const QString& file) {
    if (!QFileInfo(databaseFolder).isDir()) {
        showMessage(QStringLiteral("Das gewählte Verzeichnis ist nicht vorhanden! Beim nächstem "
                                   "Start der Anwendung wird auf das Verzeichnis von KV-Horatally "
                                   "in Ihren Dokumentenordner verwiesen!"));
        return false;
    }
    const QString folderProblem = DatabaseFiles::writeProblem(databaseFolder);
    if (!folderProblem.isEmpty()) {
        showUnwritable(file, folderProblem);
        return false;
    }
    // The new database is built complete under a name of its own and only then renamed into
    // place: a start that is killed meanwhile leaves no half-made file under the real name.
    const QString partial = file + QStringLiteral(".kvhtnew");
    DatabaseFiles::removeWithJournal(partial);
    const bool built =
        BuildNewDatabase(partial, QFileInfo(file).absolutePath() + QStringLiteral("/Backup/"));
    mdlMain::gActiveProjectsDB.reset();
    if (!built || !DatabaseFiles::moveIntoPlace(partial, file)) {
        DatabaseFiles::removeWithJournal(partial);
        return false;
    }
    mdlMain::gActiveProjectsDB = std::make_unique<fw::Database>();
    mdlMain::gActiveProjectsDB->databaseFile = file;
    return mdlMain::gActiveProjectsDB->connect();
}

// Schema, version stamp, options and sample data, written on the global connection to the file;
// false (with the message shown) when any of it failed.
bool CProjects::BuildNewDatabase(const QString& file, const QString& backupFolder) {
    mdlMain::gActiveProjectsDB = std::make_unique<fw::Database>();
    fw::Database& db = *mdlMain::gActiveProjectsDB;
    db.databaseFile = file;
    try {
        if (!db.createDatabaseFile())
            throw fw::DatabaseError(QStringLiteral("Datei nicht angelegt: ") + file, 14);
        CreateDBStructure(db);
        StampNewDatabase();
    } catch (const std::exception& error) {
        qCWarning(lcDb) << "Neue Projektdatenbank nicht angelegt:" << file << error.what();
        showMessage(kNotCreated);
        return false;
    }
    QDir().mkpath(backupFolder);
    if (!BuildDemoDB()) {
        mdlMain::ErrorDialog(10001,
                             QStringLiteral("Es konnte leider keine Projektdatenbank angelegt "
                                            "werden. ") +
                                 m_demoDBFailure,
                             {});
        return false;
    }
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, QStringLiteral("BackupPath"), backupFolder, null, null);
    mdlMain::SaveOption(0, QStringLiteral("AutomaticBackup"), null, QStringLiteral("-1"), null);
    mdlMain::SaveOption(0, QLatin1String(mdlMain::kCountersToBegin), null, QStringLiteral("-1"),
                        null);
    BuildDemoDBExt();
    db.commit();
    return true;
}

// The version row and the display options of a new database, committed with the sample data.
void CProjects::StampNewDatabase() {
    const ProcessingStamp stamp = ProcessingStamp::now();
    mdlMain::gActiveProjectsDB->execute(
        QStringLiteral("INSERT INTO T_SysVersionStamp(TKey, sProcessingDate, sProcessingTime, "
                       "sVersion) VALUES (?, ?, ?, ?)"),
        {qint64(GetNewTKey(QStringLiteral("T_SysVersionStamp"))), stamp.date, stamp.time,
         fw::Version::text()});
    CPrefs().SetProgramOptions(true, true, false, true, 0, 19, QString(), QStringLiteral("€"),
                               QStringLiteral("Dienstag, 30. Mai 2003"),
                               QStringLiteral("hh:mm:ss"));
}
