#include "settings/frmOptionsDialog.h"

#include "common/mdlMain_messages.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseMove.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/FileChooser.h"
#include "fw/LongQuestion.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalBlocker>

// The backup folder, the database folder of the next start, and the move of the database there
// at quit.

namespace {

// The longest folder path the two path areas hold.
constexpr int kPathLimit = 1969;

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

// A folder from the chooser, ending with "/"; empty when the user cancelled or the path is too
// long (which the user has been told).
QString chosenFolder() {
    QString folder = fw::FileChooser::folder(QStringLiteral("Ordner wählen"));
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (folder.size() <= kPathLimit)
        return folder;
    message(QStringLiteral("Dieser Pfad kann nicht verwendet werden! Entweder fehlt Ihnen die "
                           "Berechtigung oder dieser Pfad ist länger als 1969 Zeichen!"));
    return {};
}

// Another folder than the one in use is chosen for the next start.
bool otherFolderChosen() {
    return !mdlMain::sgNewDatabasePath.isEmpty() &&
           !DatabaseFiles::sameFolder(mdlMain::sgNewDatabasePath, mdlMain::sgDatabasePath);
}

// "KVDB.ini" names folder; false when it could not be written (the user has been told).
bool nameForNextStart(const QString& folder) {
    const QString problem = mdlMain::WriteDatabaseFolderFile(folder);
    if (problem.isEmpty())
        return true;
    message(QStringLiteral("Der Ordner für die Datenbank konnte nicht gespeichert werden. %1")
                .arg(problem));
    return false;
}

// Whether the user lets the move go on into folder where it would replace files: each of them
// is kept under another name, which the question names. "Abbrechen" is the default.
bool moveAccepted(QWidget* parent, const QString& folder) {
    const QString told = DatabaseMove::question(mdlMain::sgDatabasePath, folder);
    if (told.isEmpty())
        return true;
    // The list of files may be long: the question scrolls rather than outgrow the screen.
    return fw::LongQuestion(parent, QStringLiteral("Datenbank verschieben?"),
                            told + QStringLiteral(" Wollen Sie Ihre Datenbank trotzdem in dieses "
                                                  "Verzeichnis verschieben?"),
                            QStringLiteral("Verschieben"), QStringLiteral("Abbrechen"))
        .ask();
}

} // namespace

void frmOptionsDialog::cmdChangeBackupFolder_Action() {
    if (mdlMain::PasswordLetsThrough(QStringLiteral("BackupPath")))
        SetBackupPath();
}

void frmOptionsDialog::cmdChangeDatabasePath_Action() {
    if (mdlMain::PasswordLetsThrough(QStringLiteral("DatabasePath")))
        SetDatabasePath();
}

void frmOptionsDialog::cmdBackup_Action() {
    if (mdlMain::PasswordLetsThrough(QStringLiteral("Backup")))
        mdlMain::AskStartBackup();
}

void frmOptionsDialog::cmdRecover_Action() {
    if (mdlMain::PasswordLetsThrough(QStringLiteral("Recover")))
        mdlMain::AskStartRecover();
}

// Without a backup folder the automatic backup is refused, password or not: it is stored off and
// the window shows the stored settings on "Backup".
bool frmOptionsDialog::chkAutomaticBackup_MouseDown() {
    if (txtBackupPath->toPlainText().isEmpty()) {
        message(QStringLiteral("Sie haben kein Verzeichnis gewählt! Bitte wählen Sie ein "
                               "Verzeichnis für Ihre Backup-Dateien!"));
        mdlMain::SaveOption(0, QStringLiteral("AutomaticBackup"), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
        reopenOn(Backup);
        return true;
    }
    return !mdlMain::PasswordLetsThrough(QStringLiteral("AutomaticBackup"));
}

void frmOptionsDialog::SetBackupPath() {
    const QString folder = chosenFolder();
    if (folder.isEmpty())
        return;
    txtBackupPath->setPlainText(folder);
    mdlMain::SaveOption(0, QStringLiteral("BackupPath"), folder, QStringLiteral("Null"),
                        QStringLiteral("Null"));
}

void frmOptionsDialog::SetDatabasePath() {
    const QString folder = chosenFolder();
    if (folder.isEmpty())
        return;
    // While a move is pending "KVDB.ini" keeps naming the folder in use until the move is done;
    // the move goes to the chosen folder only when the user lets it. The folder in use chosen
    // again ends the move: there is nothing to move.
    if (mdlMain::bgCopyDelteOldDatabase) {
        if (DatabaseFiles::sameFolder(folder, mdlMain::sgDatabasePath)) {
            const QSignalBlocker quiet(chkCopyDeleteOldDatabase);
            chkCopyDeleteOldDatabase->setChecked(false);
            mdlMain::bgCopyDelteOldDatabase = false;
        } else if (!moveAccepted(this, folder)) {
            return;
        }
    } else if (!nameForNextStart(folder)) {
        return;
    }
    mdlMain::sgOldDatabasePath = mdlMain::sgDatabasePath;
    txtDatabasePath->setPlainText(folder);
    mdlMain::sgNewDatabasePath = folder;
}

bool frmOptionsDialog::chkCopyDeleteOldDatabase_MouseDown() {
    if (!mdlMain::PasswordLetsThrough(QStringLiteral("CopyDeleteOldDatabase")))
        return true;
    // A window made anew takes no click of the old one.
    return !AfterPasswordDBPath() || !exists() || &instance() != this;
}

bool frmOptionsDialog::AfterPasswordDBPath() {
    if (!otherFolderChosen()) {
        message(QStringLiteral("Sie haben kein anderes Verzeichnis gewählt! Wählen Sie ein "
                               "anderes Verzeichnis um die Datenbanken zu verschieben! Diese "
                               "Option wird nicht beachtet!"));
        reopenOn(DatabaseFolder);
        return true;
    }
    return chkCopyDeleteOldDatabase->isChecked() || moveAccepted(this, mdlMain::sgNewDatabasePath);
}

void frmOptionsDialog::chkCopyDeleteOldDatabase_Action() {
    const bool move = chkCopyDeleteOldDatabase->isChecked() && otherFolderChosen();
    if (move == mdlMain::bgCopyDelteOldDatabase)
        return;
    // Until the move has copied everything, the next start keeps the folder in use; without the
    // move it opens the chosen one.
    if (!nameForNextStart(move ? mdlMain::sgDatabasePath : mdlMain::sgNewDatabasePath)) {
        const QSignalBlocker quiet(chkCopyDeleteOldDatabase);
        chkCopyDeleteOldDatabase->setChecked(mdlMain::bgCopyDelteOldDatabase);
        return;
    }
    mdlMain::bgCopyDelteOldDatabase = move;
}
