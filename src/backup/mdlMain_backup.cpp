#include "backup/mdlMain_backup.h"

#include "backup/BackupError.h"
#include "backup/BackupManifest.h"
#include "backup/CBackup.h"
#include "backup/Log.h"
#include "calc/mdlMain_activitywindow.h"
#include "common/mdlMain_messages.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

namespace mdlMain {

bool bgRecover = false;
bool bgRecoverStopped = false;

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

void tellNoFolder() {
    mdlMain::MsgBox(true,
                    QStringLiteral("Sie haben kein Verzeichnis gewählt! Bitte wählen Sie ein "
                                   "Verzeichnis für Ihre Backup-Dateien!"),
                    QString(), kTitle);
}

// The folder of a backup: an existing folder named by an absolute path; empty for none.
QString backupFolder(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.isAbsolute() || !folder.isDir())
        return {};
    return QDir(folder.absoluteFilePath()).absolutePath() + QLatin1Char('/');
}

// Why the backup failed; a message for the user, or at quit only a line in the log.
void reportFailure(const QString& cause, bool showMessage) {
    qCWarning(lcBackup) << "backup failed:" << cause;
    if (!showMessage)
        return;
    mdlMain::MsgBox(true,
                    QStringLiteral("Das Backup konnte nicht geschrieben werden. Die bisherigen "
                                   "Backup-Dateien sind unverändert.\n") +
                        cause,
                    QString(), kTitle);
}

// While it lives: the wait cursor, and no recording starts; both come back whatever happens.
class BackupRun {
public:
    BackupRun() {
        fw::Cursor::setWatch();
        bgRecover = true;
    }
    ~BackupRun() {
        bgRecover = false;
        fw::Cursor::setArrow();
    }
    BackupRun(const BackupRun&) = delete;
    BackupRun& operator=(const BackupRun&) = delete;
};

// Runs the backup; why it failed, empty when it succeeded.
QString run(CBackup& backup, bool allOptions) {
    const BackupRun running;
    try {
        backup.Backup(allOptions);
    } catch (const BackupError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Why a restore did not take place: the message and its title; both empty when it did.
struct RecoverProblem {
    QString text;
    QString title;
};

// A restore that the database file took no writes for: the set is whole, the database as it was.
RecoverProblem notWritten(const QString& databaseFile, fw::WriteProblems::Cause cause) {
    return {QStringLiteral("Das Backup wurde nicht zurückgespielt. ") +
                DatabaseFiles::notSavedIn(databaseFile, cause) +
                QStringLiteral(" Ihre Daten bleiben, wie sie vor dem Zurückspielen waren. Das "
                               "Backup ist vollständig und lässt sich zurückspielen, sobald %1.")
                    .arg(DatabaseFiles::savedAgainWhen(cause)),
            kTitle};
}

// A set refused before its restore, naming why (logged: a silent restore shows no message).
RecoverProblem refused(const QString& text, const QString& why) {
    qCWarning(lcBackup) << "backup set refused:" << why;
    return {text + QLatin1Char('\n') + why, kTitle};
}

RecoverProblem recover(const QString& folder) {
    const QString text = QString::fromUtf8(
        "Bei diesem Backup gibt es ein Problem! Stellen Sie sicher, daß eine unveränderte Version "
        "von KV-Horatally vorhanden ist und dies nicht mit einer älteren Version erstellt wurde!");
    CBackup backup;
    backup.oBackupFolder = folder;
    // Without a version in its stamp the set's version is unknown: that file is named first. A
    // set of a later version may hold what this one cannot check: that version is named. One this
    // version reads is checked against its list before its files are counted, and a set of an
    // earlier version without a list names the first file it lacks.
    if (const QString version = backup.VersionProblem(); !version.isEmpty())
        return refused(text, version);
    if (const QString incomplete = BackupManifest::problemOf(folder); !incomplete.isEmpty())
        return {text + QLatin1Char('\n') + incomplete, kTitle};
    if (const QString missing = backup.MissingFile(); !missing.isEmpty())
        return refused(text, missing);
    backup.oRealDB = gActiveProjectsDB.get();
    const bool restored = backup.Recover();
    if (backup.bStopped)
        bgRecoverStopped = true;
    if (backup.eNotWritten)
        return notWritten(backup.oRealDB->databaseFile, *backup.eNotWritten);
    if (!restored)
        return {backup.sProblem.isEmpty() ? text : text + QLatin1Char('\n') + backup.sProblem,
                QStringLiteral("KV-Horatallu")};
    return {};
}

// The windows that show data come back with the restored data, the default project active. The
// main window carries the menu bar: it shows whatever the set says of it.
void showWindowsAgain() {
    if (frmMainMenu::exists()) {
        frmMainMenu::instance().close();
        // The closed window goes now, so that a new one shows the restored data.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ShowMainWindow(false);
    if (!MainWindowShown()) {
        ShowMainWindow(true); // its default place
        frmMainMenu& window = frmMainMenu::instance();
        window.show();
        window.raise();
        window.activateWindow();
    }
    ShowProjectSwitcher(false);
    ShowControlWindow(false);
    FillProjectSwitcher();
    SetDefaultProject();
}

} // namespace

void StartBackup(const QString& folderPath, bool showMessage, bool allOptions) {
    const QString path =
        folderPath.isEmpty() ? LoadOptionString(0, QStringLiteral("BackupPath")) : folderPath;
    if (path.isEmpty())
        return;
    CBackup backup;
    backup.oBackupFolder = backupFolder(path);
    if (backup.oBackupFolder.isEmpty() || !gActiveProjectsDB) {
        if (showMessage)
            tellNoFolder();
        return;
    }
    backup.oRealDB = gActiveProjectsDB.get();
    const QString failure = run(backup, allOptions);
    if (!failure.isEmpty())
        reportFailure(failure, showMessage);
}

void StartRecover(const QString& folderPath, bool silent) {
    const QString path =
        folderPath.isEmpty() ? LoadOptionString(0, QStringLiteral("BackupPath")) : folderPath;
    QString folder;
    if (!path.isEmpty()) {
        folder = backupFolder(path);
        if (folder.isEmpty() || !gActiveProjectsDB)
            tellNoFolder();
    }
    RecoverProblem problem;
    WaitingWatch::Kept watched;
    {
        const BackupRun running;
        if (!folder.isEmpty() && gActiveProjectsDB) {
            problem = recover(folder);
            // The restore replaced the data the watch's time would be booked with: the watch
            // stops here, and its time is asked for once the restored data show.
            if (problem.title.isEmpty())
                watched = TakeWatchedTime();
        }
        // After a failed restore the database is as it was, and so are the windows.
        if (problem.title.isEmpty())
            showWindowsAgain();
    }
    if (!problem.title.isEmpty() && !silent)
        MsgBox(true, problem.text, QString(), problem.title);
    AskForWatchedTime(watched);
}

} // namespace mdlMain
