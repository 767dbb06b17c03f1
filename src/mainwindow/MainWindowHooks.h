#pragma once

#include "fw/Hook.h"

// What the main window asks of the subsystems above it: the windows of the application shell
// that its buttons open, the yes/no window, the settings, the archive and the reports. They
// register the answers at start-up; without a registration a call is only logged.
namespace MainWindowHooks {

struct Hooks {
    fw::Hook<void()> ShowAddCosts{"mdlMain.ShowAddCosts"};
    fw::Hook<void()> ShowBudget{"mdlMain.ShowBudget"};
    fw::Hook<void()> ShowInfo{"mdlMain.ShowInfo"};
    fw::Hook<void()> ShowHelp{"mdlMain.ShowHelp"};
    fw::Hook<void()> ShowUpdateWindow{"frmUpdateWindow.Show"};
    fw::Hook<void(const QString&, const QString&, const QString&, const QString&)>
        DisplayMessageYesNo{"mdlKernelExtensionsDesktop.DisplayMessageYesNo"};
    fw::Hook<bool(const QString&)> PasswordLetsThrough{"mdlMain.PasswordLetsThrough", true};
    fw::Hook<void()> ShowOptionsDialog{"mdlMain.ShowOptionsDialog"};
    fw::Hook<void()> ShowArchive{"mdlMain.ShowArchive"};
    fw::Hook<void()> ShowReports{"mdlMain.ShowReports"};
};
Hooks& hooks();

} // namespace MainWindowHooks
