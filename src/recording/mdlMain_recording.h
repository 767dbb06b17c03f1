#pragma once

#include <QString>

namespace mdlMain {

// The project whose bookings are recorded and shown.
extern QString sgActiveProject;

// Makes the default project the active one; false when no database connection is held.
bool StartRecording();

// Places the control window (reset: its default place) and shows it when the options say so.
void ShowControlWindow(bool reset);

} // namespace mdlMain
