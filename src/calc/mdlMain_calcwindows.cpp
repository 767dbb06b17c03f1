#include "calc/mdlMain_calcwindows.h"

#include "calc/frmAddCost.h"
#include "fw/Seam.h"

// The calculation's windows; those not built yet are only logged.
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

void ShowAddCost(const QString& mode) {
    frmAddCost& window = frmAddCost::instance();
    window.sMode = mode;
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mdlMain
