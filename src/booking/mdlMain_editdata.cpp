#include "booking/mdlMain_editdata.h"

#include "fw/Seam.h"

#include <QString>

namespace mdlMain {

void EditSelectedBooking() {}

void SetEditDataStartDate(const QString& /*date*/) {
    fw::seamReached(QStringLiteral("frmEditData.txtStartDate"));
}

} // namespace mdlMain
