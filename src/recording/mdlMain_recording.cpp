#include "recording/mdlMain_recording.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"

namespace mdlMain {

QString sgActiveProject;

// Recording is not there yet: only the connection is checked.
bool StartRecording() {
    return gActiveProjectsDB && gActiveProjectsDB->isConnected();
}

// The program has no control window yet.
void ShowControlWindow(bool) {}

} // namespace mdlMain
