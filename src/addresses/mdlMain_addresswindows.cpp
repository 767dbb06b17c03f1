#include "addresses/mdlMain_addresswindows.h"

#include "fw/Seam.h"

// The address windows are not built yet: each call is only logged.
namespace mdlMain {

void OpenAddressBook() {
    fw::seamReached(QStringLiteral("frmAddress.Show(bEdit=True)"));
}

void ShowAddress() {
    fw::seamReached(QStringLiteral("frmAddress.Show"));
}

void CloseAddress() {
    fw::seamReached(QStringLiteral("frmAddress.Close"));
}

void PickInvoiceAddress(CReportGenerator&) {
    fw::seamReached(QStringLiteral("frmAddress.Show(bEdit=False)"));
}

void ShowEditAddress() {
    fw::seamReached(QStringLiteral("frmEditAddress.Show"));
}

} // namespace mdlMain
