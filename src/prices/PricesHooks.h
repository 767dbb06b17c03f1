#pragma once

#include "fw/Hook.h"

// What the programs and prices windows ask of the subsystems above them; those register the
// answers at start-up.
namespace PricesHooks {

struct Hooks {
    // Registered by the confirmed operations: the yes/no window, asked and closed.
    fw::Hook<void(const QString&, const QString&, const QString&, const QString&)>
        DisplayMessageYesNo{"mdlKernelExtensionsDesktop.DisplayMessageYesNo"};
    fw::Hook<void()> CloseYesNo{"frmYesNo.Close"};
    // Registered by the settings: the access password's guard of a protected window.
    fw::Hook<bool(const QString&)> PasswordLetsThrough{"mdlMain.PasswordLetsThrough", true};
};
Hooks& hooks();

} // namespace PricesHooks
