#include "booking/mdlMain_bookingwindows.h"

#include "booking/frmAddEntrys.h"
#include "fw/Seam.h"

namespace mdlMain {

// The booking editor is not built yet: its call is only logged.
void CloseEditData() {
    fw::seamReached(QStringLiteral("frmEditData.Close"));
}

void ShowAddEntrys() {
    frmAddEntrys& window = frmAddEntrys::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mdlMain
