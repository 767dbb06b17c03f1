#include "booking/mdlMain_newbooking.h"

#include "fw/Seam.h"

#include <QStringList>

// The booking editor is not built yet: each call is only logged, and no editor is ever open.
namespace mdlMain {

bool CloseEditDataAsking() {
    fw::seamReached(QStringLiteral("frmEditData.CloseAsking"));
    return true;
}

void ShowNewBooking(const NewBookingFields& fields) {
    const QString none = QStringLiteral("<leer>");
    fw::seamReached(QStringLiteral("frmEditData.Show(Add|%1|%2|%3|%4|%5)")
                        .arg(fields.program.value_or(none), fields.startDate, fields.startTime,
                             fields.endTime, fields.time.value_or(none)));
}

} // namespace mdlMain
