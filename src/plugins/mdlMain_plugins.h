#pragma once

namespace mdlMain {

// Removes the plug-in exchange files "PLR.dat" and "PLS.dat" of the database folder's "PlugIns"
// folder, when present.
void DeleteErveryPLFile();
// Fills the plug-in menu from the registered plug-ins, or hides it when there are none.
void ViewPlugIns();
// Starts the plug-in application listed under that index of the plug-in menu.
void LaunchPlugIn(int index);

} // namespace mdlMain
