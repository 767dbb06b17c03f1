#pragma once

// The address book answers the confirmed operations: deleting the selected address.
namespace AddressesAnswers {

void install();

} // namespace AddressesAnswers
