#include "db/CProjects.h"

#include "common/mdlMain_messages.h"
#include "db/CInvProjects.h"
#include "db/CPrefs.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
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

void createAddressTable() {
    CInvProjects addresses;
    addresses.Constructor();
    addresses.StructureAvailableAndExecute();
}

} // namespace

bool CProjects::CreateProjectsDB(const QString& databaseFolder, bool) {
    const QString file = databaseFolder + QStringLiteral("HortalProjects.ht");
    try {
        const bool opened =
            QFileInfo::exists(file) ? OpenProjectsDB(file) : NewProjectsDB(databaseFolder, file);
        if (!opened)
            return false;
        BuildDemoDBExt();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CProjects::OpenProjectsDB(const QString& file) {
    mdlMain::gActiveProjectsDB = std::make_unique<fw::Database>();
    mdlMain::gActiveProjectsDB->databaseFile = file;
    const bool connected = mdlMain::gActiveProjectsDB->connect();
    createAddressTable();
    if (!connected) {
        mdlMain::gActiveProjectsDB.reset();
        showMessage(QStringLiteral("Leider konnte nicht auf die Projektdatenbank zurückgegriffen "
                                   "werden! Es wird die letzte Backup-Datenbank zurückgeschrieben! "
                                   "Bitte starten Sie KV-Horatally erneut!"),
                    QStringLiteral("RestoreProjectsDB"));
        // Answering the message may have put a new database in place; the start goes on there.
        return mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
    }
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
    return true;
}

bool CProjects::NewProjectsDB(const QString& databaseFolder, const QString& file) {
    if (!QFileInfo(databaseFolder).isDir()) {
        showMessage(QStringLiteral("Das gewählte Verzeichnis ist nicht vorhanden! Beim nächstem "
                                   "Start der Anwendung wird auf das Verzeichnis von KV-Horatally "
                                   "in Ihren Dokumentenordner verwiesen!"));
        return false;
    }
    {
        fw::Database creator;
        creator.databaseFile = file;
        bool created = creator.createDatabaseFile();
        if (created) {
            try {
                CreateDBStructure(creator);
            } catch (const std::exception&) {
                created = false;
            }
        }
        creator.close();
        if (!created) {
            // A half-made file would pass for an old release at the next start.
            QFile::remove(file);
            showMessage(QStringLiteral("Leider konnte keine Projekt-DB angelegt werden! Wenden "
                                       "Sie sich an den Support!"));
            return false;
        }
    }
    mdlMain::gActiveProjectsDB = std::make_unique<fw::Database>();
    mdlMain::gActiveProjectsDB->databaseFile = file;
    if (!mdlMain::gActiveProjectsDB->connect())
        return false;
    StampNewDatabase();
    const QString backupFolder = QFileInfo(file).absolutePath() + QStringLiteral("/Backup/");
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
    // Only the creation writes these two options: a crash before the next commit would lose them.
    mdlMain::gActiveProjectsDB->commit();
    return true;
}

// The version row and the display options of a new database. They are committed at once, so
// that neither a failed sample step nor a crash leaves a file without its version stamp.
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
    mdlMain::gActiveProjectsDB->commit();
}
