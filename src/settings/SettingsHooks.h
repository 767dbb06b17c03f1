#pragma once

#include "fw/Hook.h"

// What the settings ask of the application shell above them: the prompt at the start continues
// the start or ends the program. The shell registers the answers at start-up.
namespace SettingsHooks {

struct Hooks {
    fw::Hook<void()> StartUp{"App.StartUp"};
    fw::Hook<void()> Quit{"App.Quit"};
};
Hooks& hooks();

} // namespace SettingsHooks
