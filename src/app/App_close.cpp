#include "app/App.h"

#include "addresses/mdlMain_addresswindows.h"
#include "app/Log.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "backup/mdlMain_backup.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/Modal.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "plugins/frmUpdateWindow.h"
#include "plugins/mdlMain_plugins.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

bool connected() {
    return mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
}

// What the user chose for changes that could not be written; None when no one answered (the
// desktop ends the program).
enum class SaveAnswer { Again, Keep, WithoutSaving, None };

QString folderOf(const QString& file) {
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

// What the quit does with the changes that could not be written into the file's folder, and
// where they are kept (empty when no folder took them).
QString saveQuestion(const QString& file, const QString& keptIn) {
    const QString failed =
        QStringLiteral("Ihre Änderungen seit dem letzten Speichern konnten nicht in den Ordner "
                       "„%1“ geschrieben werden. Schaffen Sie dort Platz oder Schreibzugriff und "
                       "wählen Sie „Erneut speichern“. ")
            .arg(folderOf(file));
    const QString kept =
        keptIn.isEmpty()
            ? QStringLiteral("Auch für den nächsten Start lassen sie sich nicht aufbewahren: "
                             "kein Ordner nimmt sie auf. ")
            : QStringLiteral("Mit „Beim nächsten Start speichern“ endet KV-Horatally und bewahrt "
                             "sie%1 im Ordner „%2“ auf; der nächste Start, der die Datenbank "
                             "beschreiben kann, speichert sie. ")
                  .arg(fw::PendingChanges::lastsUntilLogout(keptIn)
                           ? QStringLiteral(" bis zu Ihrer Abmeldung")
                           : QString(),
                       folderOf(keptIn));
    return failed + kept +
           QStringLiteral("Beenden Sie ohne zu speichern, gehen diese Änderungen verloren.");
}

// "Erneut speichern" is the default. Escape and the window's close lose nothing: they keep the
// changes for the next start, or, where no folder took them, try again.
SaveAnswer askToSaveAgain(const QString& file, const QString& keptIn) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("KV-Horatally"));
    box.setText(saveQuestion(file, keptIn));
    QPushButton* again = box.addButton(QStringLiteral("Erneut speichern"), QMessageBox::AcceptRole);
    QPushButton* keep = nullptr;
    if (!keptIn.isEmpty())
        keep =
            box.addButton(QStringLiteral("Beim nächsten Start speichern"), QMessageBox::RejectRole);
    QPushButton* letGo =
        box.addButton(QStringLiteral("Ohne Speichern beenden"), QMessageBox::DestructiveRole);
    box.setDefaultButton(again);
    box.setEscapeButton(keep ? keep : again);
    fw::Modal::exec(box);
    if (!box.clickedButton())
        return SaveAnswer::None;
    if (box.clickedButton() == letGo)
        return SaveAnswer::WithoutSaving;
    return box.clickedButton() == keep ? SaveAnswer::Keep : SaveAnswer::Again;
}

// Changes that wait in memory because the file takes no writes are not given up without the
// user's word: unanswered, they stay kept for the next start. Each try to write them keeps them
// anew, so the question says where they are now.
void saveBeforeQuit(fw::Database& db) {
    SaveAnswer answer = SaveAnswer::None;
    while (db.keepsChangesInMemory() &&
           (answer = askToSaveAgain(db.databaseFile, db.keptChangesFile())) == SaveAnswer::Again)
        db.commit();
    if (!db.keepsChangesInMemory())
        return;
    if (answer == SaveAnswer::WithoutSaving)
        qCWarning(lcApp) << "the program ends without the changes that could not be written into"
                         << db.databaseFile;
    else
        db.keepChangesForNextStart();
}

void closeWindows() {
    // Without OK the settings window gives the active project's VAT rate back as it goes.
    mdlMain::CloseOptionsDialog();
    if (frmControlWindow::exists())
        frmControlWindow::instance().close();
    // The start information stores its choice when it closes; at quit it does so while the
    // database is still open.
    if (frmStartInfo::exists())
        frmStartInfo::instance().close();
    // The address book stores its place when it closes.
    mdlMain::CloseAddress();
    // The report editor offers to save its report and stores its place when it closes.
    mdlMain::CloseReportEditor();
    // The main window closes only after the database: its place and widths are stored now.
    if (frmMainMenu::exists())
        frmMainMenu::instance().SavePlace();
}

// The automatic backup; not at the quit that stopped a restore: the set the user chose to restore
// stays the backup folder's current one, and a restore at the next start takes it.
void automaticBackup() {
    if (mdlMain::bgRecoverStopped) {
        qCWarning(lcApp) << "no automatic backup: this quit stopped a restore, whose set stays the "
                            "current one in the backup folder";
        return;
    }
    mdlMain::StartBackup(QString(), false, false);
}

} // namespace

void App::Event_Close() {
    // However the close ends, the folder is free for another program's move afterwards.
    const auto releaseFolder = qScopeGuard([] { mdlMain::ReleaseDatabaseFolder(); });
    if (!connected())
        return;
    // A start ended before its second stage leaves the database as it found it: no booking is
    // closed, no backup written in the clear, nothing moved.
    if (!m_started) {
        mdlMain::gActiveProjectsDB.reset();
        return;
    }
    // The watch stops as the program ends; the commits below keep its time for the next start,
    // which asks for its text.
    if (frmControlWindow::exists())
        frmControlWindow::instance().endWatch();
    // A long change (an import) that the quit met inside its own event loop goes as its cancel
    // would: whole, before anything else is written and committed.
    if (mdlMain::gActiveProjectsDB->inBulkChange()) {
        qCWarning(lcApp) << "an unfinished change of many rows is given up as the program ends";
        mdlMain::gActiveProjectsDB->rollback();
    }
    // The background copy uses the database too; it ends before the database is closed.
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    // However the program ends (the desktop session too), no half update stays on the Desktop.
    if (frmUpdateWindow::exists())
        frmUpdateWindow::instance().CancelDownload();
    // Without a display no window can close; the program ends before the next event.
    if (!m_withoutDisplay)
        closeWindows();
    if (connected()) {
        fw::Database& db = *mdlMain::gActiveProjectsDB;
        // A booking still running would be closed wrongly by the next start's repair.
        mdlMain::CloseRunningBookings();
        db.commit();
        db.compactWhenWorthIt();
        // Emptied and stored, so that no stale step can act in the next run.
        mdlMain::SetRollback(0, QStringLiteral("cle"));
        db.commit();
        if (m_withoutDisplay)
            db.keepChangesForNextStart();
        else
            saveBeforeQuit(db);
        if (mdlMain::LoadOptionInteger(0, QStringLiteral("AutomaticBackup")) == -1)
            automaticBackup();
        const QString unkept = mdlMain::RememberDatabaseStand();
        if (!unkept.isEmpty() && !m_withoutDisplay)
            mdlMain::MsgBox(true, unkept, QString(), QStringLiteral("KV-Horatally"));
    }
    mdlMain::DeleteRollbackFiles();
    mdlMain::DeleteErveryPLFile();
    mdlMain::gActiveProjectsDB.reset();
    // The files are copied only once the connection has written everything and let them go.
    mdlMain::MoveDatabaseAtQuit();
}
