#pragma once

#include <functional>

// The windows of the application shell that the main window's buttons open, registered by the
// shell at start-up. Without a registration a call is only logged.
namespace MainWindowHooks {

struct Hooks {
    std::function<void()> ShowAddCosts;
    std::function<void()> ShowBudget;
    std::function<void()> ShowInfo;
    std::function<void()> ShowHelp;
    std::function<void()> ShowUpdateWindow;
};
void set(Hooks hooks);

void ShowAddCosts();
void ShowBudget();
void ShowInfo();
void ShowHelp();
void ShowUpdateWindow();

} // namespace MainWindowHooks
