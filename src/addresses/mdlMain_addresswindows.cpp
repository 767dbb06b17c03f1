#include "addresses/mdlMain_addresswindows.h"

#include "addresses/frmAddress.h"
#include "addresses/frmEditAddress.h"

namespace mdlMain {

void OpenAddressBook() {
    frmAddress& window = frmAddress::instance();
    window.bEdit = true;
    window.show();
    window.raise();
    window.activateWindow();
}

// Only an open window comes forward: a new one would be a pick with no run waiting.
void ShowAddress() {
    if (!frmAddress::exists())
        return;
    frmAddress& window = frmAddress::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

void CloseAddress() {
    if (frmAddress::exists())
        frmAddress::instance().close();
}

void PickInvoiceAddress(CReportGenerator& generator) {
    frmAddress::instance().PickFor(generator);
}

void ShowEditAddress() {
    if (frmEditAddress::exists())
        frmEditAddress::instance().ShowForward();
}

} // namespace mdlMain
