/*
 * Opens, closes and reopens the settings window, decides whether the access password stands before
 * a step, and puts the question before a backup or a recover. PasswordLetsThrough does not carry
 * out the guarded step: it opens the prompt for the mode and returns false, and the caller has to
 * stop there. The two questions likewise run nothing themselves but pass on the name of the step
 * and its folder.
 */
#include "settings/mdlMain_settings.h"

#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/AccessPassword.h"
#include "db/AccessState.h"
#include "settings/frmOptionsDialog.h"
#include "settings/frmPassword.h"

namespace mdlMain {

bool bgCorrectPassword = false;

void ShowOptionsDialog() {
    frmOptionsDialog::instance();
}

void CloseOptionsDialog() {
    // instance() makes the window when there is none, so without this check a close would first
    // open one.
    if (frmOptionsDialog::exists())
        frmOptionsDialog::instance().close();
}

void ReopenOptionsDialog() {
    if (frmOptionsDialog::exists())
        frmOptionsDialog::reopen();
}

namespace {

// The comparison is case-sensitive: "budget" would not be found and would count as guarded at any
// time.
bool onlyInSilentMode(const QString& mode) {
    static const QStringList windows{QStringLiteral("Programs"), QStringLiteral("Budget"),
                                     QStringLiteral("Info"), QStringLiteral("CalculateActions"),
                                     QStringLiteral("Options")};
    return windows.contains(mode);
}

bool guarded(const QString& mode) {
    if (!AccessPassword::IsSet())
        return false;
    // With a password set, "Budget" passes freely outside Silent Mode, while "StartBackup" is not
    // in the list and stays guarded.
    return !onlyInSilentMode(mode) || AccessState::SilentMode();
}

} // namespace

bool PasswordLetsThrough(const QString& mode) {
    if (!guarded(mode))
        return true;
    frmPassword::Open(mode);
    return false;
}

void AskStartBackup(const QString& folder) {
    mdlKernelExtensionsDesktop::DisplayMessageYesNo(
        QStringLiteral("Achtung! Das Backup in diesem Verzeichnis wird überschrieben! Die "
                       "vorherige Version wird in einem Unterverzeichnis gesichert! Maximal 6 "
                       "Versionen werden auf diesem Weg aufbewahrt! Wollen Sie das Backup "
                       "starten?"),
        QStringLiteral("Backup starten?"), QStringLiteral("StartBackup"), folder);
}

void AskStartRecover(const QString& folder) {
    mdlKernelExtensionsDesktop::DisplayMessageYesNo(
        QStringLiteral("Achtung! Die Datenbank wird auf den Stand des Backups in diesem "
                       "Verzeichnis gesetzt! Dies kann nicht rückgängig gemacht werden! Wollen "
                       "Sie das Recover starten?"),
        QStringLiteral("Recover starten?"), QStringLiteral("StartRecover"), folder);
}

} // namespace mdlMain
