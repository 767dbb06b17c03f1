#include "prices/mdlMain_priceswindows.h"

#include "fw/Seam.h"

// The price windows are not built yet: each call is only logged.
namespace mdlMain {

void ShowProgs() {
    fw::seamReached(QStringLiteral("frmProgs.Show"));
}

void CloseEditProg() {
    fw::seamReached(QStringLiteral("frmEditProg.Close"));
}

} // namespace mdlMain
