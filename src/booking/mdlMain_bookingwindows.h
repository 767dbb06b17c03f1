#pragma once

namespace mdlMain {

// The booking editor frmEditData.
void CloseEditData();
// The booking-series window frmAddEntrys.
void ShowAddEntrys();

} // namespace mdlMain
