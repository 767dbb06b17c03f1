#pragma once

#include <QString>

namespace mdlMain {

// The settings window frmOptionsDialog.
void ShowOptionsDialog();
void CloseOptionsDialog();
// An open settings window is closed and a new one shown, which reads every setting afresh from
// the database.
void ReopenOptionsDialog();

// The access password's guard of a protected window (mode "Info", "Budget" or "Programs"): true
// while no password guards it (none set, or Silent Mode off), and the caller opens the window.
// Otherwise the password prompt opens in that mode, whose correct entry opens the window, and the
// answer is false.
bool PasswordLetsThrough(const QString& mode);

} // namespace mdlMain
