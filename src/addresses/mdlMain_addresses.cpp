/*
 * Hands the delete command to the address book, if one exists.
 */
#include "addresses/mdlMain_addresses.h"

#include "addresses/frmAddress.h"

namespace mdlMain {

void DeleteSelectedAddress() {
    if (frmAddress::exists())
        frmAddress::instance().DeleteAddress();
}

} // namespace mdlMain
