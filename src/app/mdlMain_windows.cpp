#include "app/mdlMain_windows.h"

namespace mdlMain {

// The program has no main window yet.
void ShowMainWindow(bool) {}

} // namespace mdlMain
