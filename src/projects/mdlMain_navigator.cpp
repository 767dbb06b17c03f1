#include "projects/mdlMain_navigator.h"

namespace mdlMain {

// The program has no project navigator yet.
void ShowProjectSwitcher(bool) {}
void FillProjectSwitcher() {}

} // namespace mdlMain
