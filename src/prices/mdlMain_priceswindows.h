#pragma once

namespace mdlMain {

// The project settings window frmProgs (programs and documents with their hourly prices).
void ShowProgs();
// The program editor frmEditProg.
void CloseEditProg();

} // namespace mdlMain
