#pragma once

#include <functional>

// What the confirmed operations need of the application shell, registered by it at start-up.
namespace ConfirmHooks {

// The start of work on a newly connected database: repair, main window, recording, navigator.
void setAfterConnect(std::function<void()> afterConnect);
void AfterConnect();

// Ends the program (with exit code 0) through the shell's quit.
void setQuit(std::function<void()> quit);
void Quit();

} // namespace ConfirmHooks
