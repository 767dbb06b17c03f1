#include "booking/mdlMain_bookingwindows.h"

#include "booking/frmEditData.h"
#include "fw/Seam.h"

namespace mdlMain {

void CloseEditData() {
    if (frmEditData::exists())
        frmEditData::instance().reject();
}

void ShowAddEntrys() {
    fw::seamReached(QStringLiteral("frmAddEntrys.Show"));
}

} // namespace mdlMain
