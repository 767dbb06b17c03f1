#pragma once

namespace mdlMain {

// Opens the project settings window frmProgs. In silent mode with an access password set, the
// password prompt (mode "Programs") opens instead; its correct entry calls ShowProgsUnlocked.
void ShowProgs();
// Opens the project settings window with the real rates shown also in silent mode.
void ShowProgsUnlocked();
// The add dialog frmAddProg, for the project shown in the project settings window.
void ShowAddProg();
// The copy window frmCopyPrice, for the entry selected in the project settings window.
void ShowCopyPrice();
// Closes the program editor frmEditProg when it is open.
void CloseEditProg();

} // namespace mdlMain
