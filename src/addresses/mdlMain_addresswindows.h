#pragma once

class CReportGenerator;

namespace mdlMain {

// The address book frmAddress: opened for maintenance (not the pick mode of the invoice
// reports), brought forward when it is open, closed.
void OpenAddressBook();
void ShowAddress();
void CloseAddress();
// The address book in pick mode for a report run, modal: a double-click on an address copies it
// into the generator and continues the run; closing the book ends it.
void PickInvoiceAddress(CReportGenerator& generator);
// The open address form frmEditAddress, brought forward.
void ShowEditAddress();

} // namespace mdlMain
