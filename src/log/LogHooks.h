#pragma once

#include "fw/Hook.h"

// What the action log's fill asks of the subsystems above it; they register the answers.
namespace LogHooks {

struct Hooks {
    // Brings the main window's budget display up to date for the amount of the current view of
    // the project set of that name (empty: the active project). Registered by the calculation.
    fw::Hook<void(const QString&, double)> CalculateBudgetInProjectWindow{
        "mdlKernelExtensionsDesktop.CalculateBudgetInProjectWindow"};
};
Hooks& hooks();

} // namespace LogHooks
