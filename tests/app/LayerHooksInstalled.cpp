#include "app/LayerHooks.h"

// The application's tests run with the shell's windows and menu bar registered, as the program
// does at start.
static const bool kHooksInstalled = (InstallLayerHooks(), true);
