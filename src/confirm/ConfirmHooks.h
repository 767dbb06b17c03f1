#pragma once

#include "fw/Hook.h"

#include <functional>

// What the confirmed operations need of the application shell, registered by it at start-up.
namespace ConfirmHooks {

// The start of work on a newly connected database: repair, main window, recording, navigator.
void setAfterConnect(std::function<void()> afterConnect);
void AfterConnect();

// Ends the program (with exit code 0) through the shell's quit.
void setQuit(std::function<void()> quit);
void Quit();

// The operations of the folders above that the yes/no window carries out; registered by the
// application shell.
struct Hooks {
    fw::Hook<void(const QString&, bool, bool)> StartBackup{"mdlMain.StartBackup"};
    fw::Hook<void(const QString&, bool)> StartRecover{"mdlMain.StartRecover"};
    fw::Hook<void()> ReopenOptionsDialog{"mdlMain.ReopenOptionsDialog"};
    fw::Hook<void()> SaveReportInEditor{"mdlMain.SaveReportInEditor"};
    fw::Hook<void(const QString&)> DeleteReportInEditor{"mdlMain.DeleteReportInEditor"};
    fw::Hook<void()> DeleteSelectedAddress{"mdlMain.DeleteSelectedAddress"};
    fw::Hook<void()> DeleteSelectedArchiveEntry{"mdlMain.DeleteSelectedArchiveEntry"};
};
Hooks& hooks();

} // namespace ConfirmHooks
