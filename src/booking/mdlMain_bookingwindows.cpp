#include "booking/mdlMain_bookingwindows.h"

#include "fw/Seam.h"

// The booking windows are not built yet: each call is only logged.
namespace mdlMain {

void CloseEditData() {
    fw::seamReached(QStringLiteral("frmEditData.Close"));
}

void ShowAddEntrys() {
    fw::seamReached(QStringLiteral("frmAddEntrys.Show"));
}

} // namespace mdlMain
