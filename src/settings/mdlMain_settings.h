#pragma once

#include <QString>

namespace mdlMain {

// The settings window frmOptionsDialog.
void ShowOptionsDialog();
void CloseOptionsDialog();
// An open settings window is closed and a new one shown, which reads every setting afresh from
// the database.
void ReopenOptionsDialog();

// The one guard of everything the access password protects. True when the password does not
// guard the mode now, and the caller goes on itself. Otherwise the password prompt opens in the
// mode, whose right entry carries out the guarded step, and the answer is false. The windows
// ("Programs", "Budget", "Info", "CalculateActions", "Options") are guarded only in Silent Mode;
// the start ("") and the settings' own modes whenever a password is set.
bool PasswordLetsThrough(const QString& mode);

// Set by the prompt after the right password for a guarded field of the settings window: that
// field takes the next focus without asking again.
extern bool bgCorrectPassword;

// The questions before a backup and a recover into or from the backup folder (empty: the stored
// one); OK runs them.
void AskStartBackup(const QString& folder);
void AskStartRecover(const QString& folder);

} // namespace mdlMain
