#pragma once

namespace mdlMain {

// The address book frmAddress: opened for maintenance (bEdit True, not the pick mode of the
// invoice reports), brought forward in whatever mode it is open, closed.
void OpenAddressBook();
void ShowAddress();
void CloseAddress();
// The address form frmEditAddress, brought forward.
void ShowEditAddress();

} // namespace mdlMain
