/*
 * Opens the activity calculation and budget windows through one shared helper, and closes each
 * only if it already exists.
 */
#include "calc/mdlMain_calcwindows.h"

#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "fw/Seam.h"

namespace {

void bringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

namespace mdlMain {

void ShowCalculateActions() {
    bringForward(frmCalculateActions::instance());
}

void CloseCalculateActions() {
    // Checked first, so that closing never calls instance() for a missing window.
    if (frmCalculateActions::exists())
        frmCalculateActions::instance().close();
}

void ShowBud() {
    bringForward(frmBud::instance());
}

void CloseBud() {
    if (frmBud::exists())
        frmBud::instance().close();
}

} // namespace mdlMain
