#include "settings/frmOptionsDialog.h"

#include "common/mdlMain_messages.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseLineage.h"
#include "db/DatabaseMove.h"
#include "db/DatabaseStanding.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/FileChooser.h"
#include "fw/LongQuestion.h"
#include "fw/SafeFile.h"
#include "settings/Log.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <utility>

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

enum class MoveChoice { Move, UseWithoutMove, KeepEarlier };

bool removed(const QString& path, QString& reason) {
    QFile file(path);
    if (file.remove())
        return true;
    reason = file.errorString();
    return false;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Which database the next start opens in folder, which holds files of a database, and how it
// stands to the one in use by what the two hold. The file is only looked at, never written: it
// may be another user's.
QString databaseOpenedIn(const QString& folder) {
    const DatabaseStanding found = DatabaseStanding::of(
        folder, mdlMain::sgDatabasePath, DatabaseLineage::of(mdlMain::ActiveConnection()));
    switch (found.kind()) {
    case DatabaseStanding::Kind::None:
        return QStringLiteral(
                   "Der nächste Start legt im Ordner „%1“ eine neue, leere Datenbank an.")
            .arg(native(folder));
    case DatabaseStanding::Kind::Unreadable:
        return QStringLiteral("Die Datenbank im Ordner „%1“ lässt sich mit dem Schlüssel dieses "
                              "Programms nicht öffnen: sie gehört einem anderen Benutzer oder ist "
                              "beschädigt. Der nächste Start fragt dann, wie es weitergeht.")
            .arg(native(folder));
    default:
        return QStringLiteral("Der nächste Start öffnet die Datenbank im Ordner „%1“. %2")
            .arg(native(folder), found.sentence(DatabaseStanding::Own::InUse));
    }
}

// What the next start opens when the earlier choice stays: the database in use, or the folder a
// waiting move takes it to.
QString earlierChoiceOpens(const QString& kept) {
    if (DatabaseFiles::sameFolder(kept, mdlMain::sgDatabasePath))
        return QStringLiteral("Der nächste Start öffnet wie bisher Ihre Datenbank im Ordner „%1“.")
            .arg(native(kept));
    return QStringLiteral("Ihre Datenbank wird beim Beenden wie gewählt in den Ordner „%1“ "
                          "verschoben, und der nächste Start öffnet sie dort.")
        .arg(native(kept));
}

// Whether the move can go into folder. Where a database or report files of ours with other bytes
// lie there, it cannot: the question names them and says for each answer which database the next
// start opens: that folder's without the move, or the one of the earlier choice (kept), which is
// the default.
MoveChoice moveChoice(QWidget* parent, const QString& folder, const QString& kept) {
    const QStringList found = DatabaseMove::blockers(mdlMain::sgDatabasePath, folder);
    if (found.isEmpty())
        return MoveChoice::Move;
    QStringList named;
    for (const QString& name : found)
        named << QStringLiteral("„%1“").arg(name);
    const QString text =
        QStringLiteral("Im Ordner „%1“ liegen bereits eine Datenbank oder Berichte, die das "
                       "Verschieben Ihrer Datenbank ersetzen würde: %2. Dorthin wird nicht "
                       "verschoben, denn nichts davon wird ersetzt.\n\n„Ohne Verschieben "
                       "verwenden“: %3 Ihre jetzige Datenbank bleibt unverändert im Ordner "
                       "„%4“.\n\n„Bisherige Wahl behalten“: %5")
            .arg(native(folder), named.join(QStringLiteral(", ")), databaseOpenedIn(folder),
                 native(mdlMain::sgDatabasePath), earlierChoiceOpens(kept));
    // The list of files may be long: the question scrolls rather than outgrow the screen.
    return fw::LongQuestion(parent, QStringLiteral("Datenbank verschieben?"), text,
                            QStringLiteral("Ohne Verschieben verwenden"),
                            QStringLiteral("Bisherige Wahl behalten"))
                   .ask()
               ? MoveChoice::UseWithoutMove
               : MoveChoice::KeepEarlier;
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
    // the move goes to the chosen folder only where nothing there stands in its way. The folder in
    // use chosen again ends the move: there is nothing to move.
    if (mdlMain::bgCopyDelteOldDatabase) {
        const MoveChoice choice = DatabaseFiles::sameFolder(folder, mdlMain::sgDatabasePath)
                                      ? MoveChoice::UseWithoutMove
                                      : moveChoice(this, folder, mdlMain::sgNewDatabasePath);
        if (choice == MoveChoice::KeepEarlier)
            return;
        if (choice == MoveChoice::UseWithoutMove) {
            if (!nameForNextStart(folder))
                return;
            const QSignalBlocker quiet(chkCopyDeleteOldDatabase);
            chkCopyDeleteOldDatabase->setChecked(false);
            mdlMain::bgCopyDelteOldDatabase = false;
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
    if (chkCopyDeleteOldDatabase->isChecked())
        return true;
    // Either answer leaves the box clear: without the move the next start opens the chosen folder,
    // which "KVDB.ini" names already; the earlier choice is the folder in use.
    const MoveChoice choice = moveChoice(this, mdlMain::sgNewDatabasePath, mdlMain::sgDatabasePath);
    if (choice == MoveChoice::KeepEarlier)
        keepFolderInUse();
    return choice == MoveChoice::Move;
}

void frmOptionsDialog::keepFolderInUse() {
    if (!nameForNextStart(mdlMain::sgDatabasePath))
        return;
    mdlMain::sgOldDatabasePath.clear();
    mdlMain::sgNewDatabasePath.clear();
    txtDatabasePath->setPlainText(mdlMain::sgDatabasePath);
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

frmOptionsDialog::FolderChoice frmOptionsDialog::currentFolderChoice() {
    FolderChoice choice{mdlMain::DatabaseFolderFile(), std::nullopt, mdlMain::sgOldDatabasePath,
                        mdlMain::sgNewDatabasePath, mdlMain::bgCopyDelteOldDatabase};
    QFile file(choice.iniFile);
    if (file.open(QIODevice::ReadOnly))
        choice.ini = file.readAll();
    else if (file.exists())
        choice.iniFile.clear(); // what it holds is unknown: it is left as it is
    return choice;
}

void frmOptionsDialog::restoreFolderChoice() {
    const std::optional<FolderChoice> found = std::exchange(m_folderAtOpen, std::nullopt);
    if (m_stored || !found)
        return;
    mdlMain::sgOldDatabasePath = found->oldPath;
    mdlMain::sgNewDatabasePath = found->newPath;
    mdlMain::bgCopyDelteOldDatabase = found->move;
    const FolderChoice now = currentFolderChoice();
    if (found->iniFile.isEmpty() || (now.iniFile == found->iniFile && now.ini == found->ini))
        return;
    QString reason;
    if (found->ini ? fw::SafeFile::write(found->iniFile, *found->ini, &reason)
                   : removed(found->iniFile, reason))
        return;
    qCWarning(lcSettings) << "the folder file could not be put back:" << found->iniFile << reason;
    message(QStringLiteral("Die Wahl des Ordners für die Datenbank konnte nicht zurückgenommen "
                           "werden: Die Datei „%1“ konnte nicht geändert werden (%2). Der nächste "
                           "Start öffnet den Ordner, den sie nennt.")
                .arg(native(found->iniFile), reason));
}
