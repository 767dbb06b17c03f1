#pragma once

namespace mdlMain {

// Deletes the address selected in the address window and refills its list. The address window
// is not part of the program yet: nothing is deleted.
void DeleteSelectedAddress();

} // namespace mdlMain
