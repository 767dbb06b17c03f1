#pragma once

class CReportGenerator;

namespace mdlMain {

// The address book frmAddress: opened for maintenance (bEdit True, not the pick mode of the
// invoice reports), brought forward in whatever mode it is open, closed.
void OpenAddressBook();
void ShowAddress();
void CloseAddress();
// The address book in pick mode (bEdit False) for a report run: a double-click on an address
// copies it into the generator and continues the run; closing the book ends it.
void PickInvoiceAddress(CReportGenerator& generator);
// The address form frmEditAddress, brought forward.
void ShowEditAddress();

} // namespace mdlMain
