/*
 * Connects the confirmed deletion and the reports' request for an address to the address book
 * functions that carry them out.
 */
#include "addresses/AddressesAnswers.h"

#include "addresses/mdlMain_addresses.h"
#include "addresses/mdlMain_addresswindows.h"
#include "confirm/ConfirmHooks.h"
#include "report/engine/ReportDialogs.h"

namespace AddressesAnswers {

void install() {
    ConfirmHooks::hooks().DeleteSelectedAddress.set(mdlMain::DeleteSelectedAddress);
    ReportDialogs::pickAddress().set(mdlMain::PickInvoiceAddress);
}

} // namespace AddressesAnswers
