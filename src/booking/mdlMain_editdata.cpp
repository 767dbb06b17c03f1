#include "booking/mdlMain_editdata.h"

namespace mdlMain {

void EditSelectedBooking() {}

} // namespace mdlMain
