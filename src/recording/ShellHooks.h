#pragma once

#include <QString>
#include <functional>

namespace recording {

// What recording asks of the application shell, which sits above it. The shell sets these at
// start; until then they do nothing (the control window counts as wanted).
struct ShellHooks {
    // Sets or clears the check mark of a window's item in the Windows menu.
    std::function<void(const QString& window, bool on)> setMenuCheck = [](const QString&, bool) {};
    // The check mark of "Steuerungsfenster": the control window is wanted.
    std::function<bool()> controlWindowWanted = [] { return true; };
    // Shows the main window at its place when the options keep it shown.
    std::function<void(bool reset)> showMainWindow = [](bool) {};
    // True until the second start stage has run.
    std::function<bool()> firstStart = [] { return false; };
};

ShellHooks& shellHooks();

} // namespace recording
