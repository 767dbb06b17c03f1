#include "app/mdlMain_connect.h"

#include "db/CProjects.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/mdlMain_navigator.h"
#include "recording/mdlMain_recording.h"

namespace mdlMain {

void AfterConnect() {
    CProjects().RepairAfterACrash();
    ShowMainWindow(false);
    if (!StartRecording())
        return;
    ShowProjectSwitcher(false);
    ShowControlWindow(false);
    FillProjectSwitcher();
}

} // namespace mdlMain
