#pragma once

// The address book answers the confirmed operations (deleting the selected address) and the
// report runs that ask for an invoice address.
namespace AddressesAnswers {

void install();

} // namespace AddressesAnswers
