#include "calc/mdlMain_calcwindows.h"

#include "fw/Seam.h"

// The calculation's windows are not built yet: each call is only logged.
namespace mdlMain {

void ShowCalculateActions() {
    fw::seamReached(QStringLiteral("frmCalculateActions.Show"));
}

void CloseCalculateActions() {
    fw::seamReached(QStringLiteral("frmCalculateActions.Close"));
}

void ShowBud() {
    fw::seamReached(QStringLiteral("frmBud.Show"));
}

void CloseBud() {
    fw::seamReached(QStringLiteral("frmBud.Close"));
}

} // namespace mdlMain
