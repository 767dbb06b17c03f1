#pragma once

namespace mdlMain {

// Places the main window (reset: its default size and place) and shows it when the options say so.
void ShowMainWindow(bool reset);

// Whether the main window is on screen: shown and not minimized.
bool MainWindowShown();

} // namespace mdlMain
