#pragma once

namespace mdlMain {

// Closes the settings window and shows a new one, which reads every setting afresh from the
// database. The settings window is not part of the program yet: nothing is shown.
void ReopenOptionsDialog();

} // namespace mdlMain
