#include "calc/mdlMain_activitywindow.h"

namespace mdlMain {

// The activity window comes with the activities' own work; until then nothing opens.
void ShowTemplateWindow() {}

} // namespace mdlMain
