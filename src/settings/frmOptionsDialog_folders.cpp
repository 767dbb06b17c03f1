#include "settings/frmOptionsDialog.h"

#include "common/mdlMain_messages.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseLineage.h"
#include "db/DatabaseMove.h"
#include "db/DatabaseStanding.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/DatabaseLook.h"
#include "fw/FileChooser.h"
#include "fw/LongQuestion.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"

#include <QCheckBox>
#include <QDir>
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

bool otherFolderThanInUse(const QString& folder) {
    return !folder.isEmpty() && !DatabaseFiles::sameFolder(folder, mdlMain::sgDatabasePath);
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

// What the next start opens when the earlier choice (kept) stays: the database in use, the folder
// a waiting move takes it to, or the folder chosen without the move.
QString earlierChoiceOpens(const QString& kept, bool moves) {
    if (DatabaseFiles::sameFolder(kept, mdlMain::sgDatabasePath))
        return QStringLiteral("Der nächste Start öffnet wie bisher Ihre Datenbank im Ordner „%1“.")
            .arg(native(kept));
    if (!moves)
        return databaseOpenedIn(kept);
    return QStringLiteral("Ihre Datenbank wird beim Beenden wie gewählt in den Ordner „%1“ "
                          "verschoben, und der nächste Start öffnet sie dort.")
        .arg(native(kept));
}

// Whether the move can go into folder. Where a database or report files of ours with other bytes
// lie there, it cannot: the question names them and says for each answer which database the next
// start opens: that folder's without the move, or the one of the earlier choice (kept), which is
// the default.
MoveChoice moveChoice(QWidget* parent, const QString& folder, const QString& kept, bool moves) {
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
                 native(mdlMain::sgDatabasePath), earlierChoiceOpens(kept, moves));
    // The list of files may be long: the question scrolls rather than outgrow the screen.
    return fw::LongQuestion(parent, QStringLiteral("Datenbank verschieben?"), text,
                            QStringLiteral("Ohne Verschieben verwenden"),
                            QStringLiteral("Bisherige Wahl behalten"))
                   .ask()
               ? MoveChoice::UseWithoutMove
               : MoveChoice::KeepEarlier;
}

// A database that the next start would open under this program's key, in place of the one in use.
bool holdsDatabaseOfOurKey(const QString& folder) {
    return otherFolderThanInUse(folder) &&
           fw::DatabaseLook(folder + DatabaseFiles::kProjectsFile, fw::Database::defaultKey())
               .reads();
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
        mdlMain::AskStartBackup(BackupFolder());
}

void frmOptionsDialog::cmdRecover_Action() {
    if (mdlMain::PasswordLetsThrough(QStringLiteral("Recover")))
        mdlMain::AskStartRecover(BackupFolder());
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

QString frmOptionsDialog::BackupFolder() const {
    return txtBackupPath->toPlainText();
}

void frmOptionsDialog::SetBackupPath() {
    const QString folder = chosenFolder();
    if (folder.isEmpty())
        return;
    m_folders.backupFolder = folder;
    txtBackupPath->setPlainText(folder);
}

void frmOptionsDialog::SetDatabasePath() {
    const QString folder = chosenFolder();
    if (folder.isEmpty())
        return;
    // The move goes to the chosen folder only where nothing there stands in its way. The folder
    // in use chosen again ends the move: there is nothing to move.
    if (m_folders.move) {
        const MoveChoice choice =
            DatabaseFiles::sameFolder(folder, mdlMain::sgDatabasePath)
                ? MoveChoice::UseWithoutMove
                : moveChoice(this, folder, m_folders.databaseFolder, m_folders.move);
        if (choice == MoveChoice::KeepEarlier)
            return;
        if (choice == MoveChoice::UseWithoutMove)
            chooseMove(false);
    } else if (!databaseFolderTaken(folder)) {
        return;
    }
    chooseDatabaseFolder(folder);
}

// Without the move the next start opens the database that lies in folder. Where that is one of
// this program's key (an older copy of his own, perhaps), the question says which it is; keeping
// the earlier choice is the default.
bool frmOptionsDialog::databaseFolderTaken(const QString& folder) {
    if (!holdsDatabaseOfOurKey(folder))
        return true;
    const QString text =
        QStringLiteral("Im Ordner „%1“ liegt bereits eine Datenbank von KV-Horatally.\n\n„Diese "
                       "Datenbank verwenden“: %2 Ihre jetzige Datenbank bleibt unverändert im "
                       "Ordner „%3“.\n\n„Bisherige Wahl behalten“: %4")
            .arg(native(folder), databaseOpenedIn(folder), native(mdlMain::sgDatabasePath),
                 earlierChoiceOpens(m_folders.databaseFolder, m_folders.move));
    return fw::LongQuestion(this, QStringLiteral("Datenbank wechseln?"), text,
                            QStringLiteral("Diese Datenbank verwenden"),
                            QStringLiteral("Bisherige Wahl behalten"))
        .ask();
}

void frmOptionsDialog::chooseDatabaseFolder(const QString& folder) {
    m_folders.databaseFolder = folder;
    m_folders.databaseChosen = true;
    txtDatabasePath->setPlainText(folder);
}

void frmOptionsDialog::chooseMove(bool move) {
    m_folders.move = move;
    m_folders.databaseChosen = true;
    const QSignalBlocker quiet(chkCopyDeleteOldDatabase);
    chkCopyDeleteOldDatabase->setChecked(move);
}

bool frmOptionsDialog::chkCopyDeleteOldDatabase_MouseDown() {
    if (!mdlMain::PasswordLetsThrough(QStringLiteral("CopyDeleteOldDatabase")))
        return true;
    // A window made anew takes no click of the old one.
    return !AfterPasswordDBPath() || !exists() || &instance() != this;
}

bool frmOptionsDialog::AfterPasswordDBPath() {
    if (!otherFolderThanInUse(m_folders.databaseFolder)) {
        message(QStringLiteral("Sie haben kein anderes Verzeichnis gewählt! Wählen Sie ein "
                               "anderes Verzeichnis um die Datenbanken zu verschieben! Diese "
                               "Option wird nicht beachtet!"));
        reopenOn(DatabaseFolder);
        return true;
    }
    if (chkCopyDeleteOldDatabase->isChecked())
        return true;
    // Either answer leaves the box clear: without the move the next start opens the chosen
    // folder; the earlier choice is the folder in use.
    const MoveChoice choice =
        moveChoice(this, m_folders.databaseFolder, mdlMain::sgDatabasePath, false);
    if (choice == MoveChoice::KeepEarlier)
        keepFolderInUse();
    return choice == MoveChoice::Move;
}

void frmOptionsDialog::keepFolderInUse() {
    chooseDatabaseFolder(mdlMain::sgDatabasePath);
}

void frmOptionsDialog::chkCopyDeleteOldDatabase_Action() {
    const bool move =
        chkCopyDeleteOldDatabase->isChecked() && otherFolderThanInUse(m_folders.databaseFolder);
    if (move != m_folders.move)
        chooseMove(move);
}

frmOptionsDialog::FolderChoice frmOptionsDialog::storedFolderChoice() {
    const bool chosen = mdlMain::sgOldDatabasePath == mdlMain::sgDatabasePath;
    return {std::nullopt, chosen ? mdlMain::sgNewDatabasePath : mdlMain::sgDatabasePath,
            mdlMain::bgCopyDelteOldDatabase, false};
}

// The folder of the next start and the move there while it waits for the quit: the box shows it
// ticked, and clearing it ends the move.
void frmOptionsDialog::showFolderChoice() {
    txtDatabasePath->setPlainText(m_folders.databaseFolder);
    const QSignalBlocker quiet(chkCopyDeleteOldDatabase);
    chkCopyDeleteOldDatabase->setChecked(m_folders.move);
    QString backupFolder =
        m_folders.backupFolder.value_or(mdlMain::LoadOptionString(0, QStringLiteral("BackupPath")));
    if (backupFolder == QStringLiteral("Null"))
        backupFolder.clear();
    txtBackupPath->setPlainText(backupFolder);
}

bool frmOptionsDialog::storeFolderChoice() {
    if (m_folders.databaseChosen) {
        const bool other = otherFolderThanInUse(m_folders.databaseFolder);
        const bool move = m_folders.move && other;
        // Until the move has copied everything, the next start keeps the folder in use.
        if (!nameForNextStart(move ? mdlMain::sgDatabasePath : m_folders.databaseFolder))
            return false;
        mdlMain::sgOldDatabasePath = other ? mdlMain::sgDatabasePath : QString();
        mdlMain::sgNewDatabasePath = other ? m_folders.databaseFolder : QString();
        mdlMain::bgCopyDelteOldDatabase = move;
    }
    if (m_folders.backupFolder)
        mdlMain::SaveOption(0, QStringLiteral("BackupPath"), *m_folders.backupFolder,
                            QStringLiteral("Null"), QStringLiteral("Null"));
    return true;
}
