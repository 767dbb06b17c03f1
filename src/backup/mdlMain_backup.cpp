#include "backup/mdlMain_backup.h"

#include "backup/BackupError.h"
#include "backup/CBackup.h"
#include "backup/Log.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/Database.h"

#include <QDir>
#include <QFileInfo>

namespace mdlMain {

bool bgRecover = false;

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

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
            MsgBox(true,
                   QStringLiteral("Sie haben kein Verzeichnis gewählt! Bitte wählen Sie ein "
                                  "Verzeichnis für Ihre Backup-Dateien!"),
                   QString(), kTitle);
        return;
    }
    backup.oRealDB = gActiveProjectsDB.get();
    const QString failure = run(backup, allOptions);
    if (!failure.isEmpty())
        reportFailure(failure, showMessage);
}

void StartRecover(const QString&, bool) {}

} // namespace mdlMain
