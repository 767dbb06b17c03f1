#include "addresses/mdlMain_addresses.h"

namespace mdlMain {

void DeleteSelectedAddress() {}

} // namespace mdlMain
