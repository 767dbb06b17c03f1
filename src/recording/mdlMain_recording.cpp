#include "recording/mdlMain_recording.h"

#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

namespace mdlMain {

QString sgActiveProject;

// The default project becomes the active one.
bool StartRecording() {
    if (!gActiveProjectsDB || !gActiveProjectsDB->isConnected())
        return false;
    sgActiveProject = CProjects().GetDefaultProject();
    return true;
}

// The program has no control window yet.
void ShowControlWindow(bool) {}

} // namespace mdlMain
