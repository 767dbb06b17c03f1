#pragma once

namespace mdlMain {

// Places the main window (reset: its default size and place) and shows it when the options say so.
void ShowMainWindow(bool reset);

} // namespace mdlMain
