#pragma once

namespace mdlMain {

// Deletes the address selected in the open address book and refills its list.
void DeleteSelectedAddress();

} // namespace mdlMain
