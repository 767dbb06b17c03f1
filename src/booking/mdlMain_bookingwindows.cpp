#include "booking/mdlMain_bookingwindows.h"

#include "booking/frmAddEntrys.h"
#include "booking/frmEditData.h"

namespace mdlMain {

void CloseEditData() {
    if (frmEditData::exists())
        frmEditData::instance().reject();
}

void ShowAddEntrys() {
    frmAddEntrys& window = frmAddEntrys::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mdlMain
