/*
 * Hands the mode to the shared cost window before showing and activating it.
 */
#include "calc/frmAddCost.h"
#include "calc/mdlMain_calcwindows.h"

namespace mdlMain {

void ShowAddCost(const QString& mode) {
    frmAddCost& window = frmAddCost::instance();
    window.sMode = mode;
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mdlMain
