#include "addresses/AddressesAnswers.h"

#include "addresses/mdlMain_addresses.h"
#include "confirm/ConfirmHooks.h"

namespace AddressesAnswers {

void install() {
    ConfirmHooks::hooks().DeleteSelectedAddress.set(mdlMain::DeleteSelectedAddress);
}

} // namespace AddressesAnswers
