/*
 * Opens, raises and closes the price windows, with the access password standing before the project
 * settings window.
 */
#include "prices/mdlMain_priceswindows.h"

#include "db/AccessState.h"
#include "prices/PricesHooks.h"
#include "prices/frmAddProg.h"
#include "prices/frmCopyPrice.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"

namespace mdlMain {

void ShowProgs() {
    // A window that already exists is raised without asking for the password again.
    if (frmProgs::exists() || PricesHooks::hooks().PasswordLetsThrough(QStringLiteral("Programs")))
        frmProgs::instance().raise();
}

void ShowProgsUnlocked() {
    // Must be read before UnlockRates changes the state; a window made below fills itself.
    const bool refill = frmProgs::exists() && AccessState::RatesHidden();
    AccessState::UnlockRates();
    frmProgs& window = frmProgs::instance();
    if (refill)
        window.FillProgramList();
    window.raise();
}

void ShowAddProg() {
    frmAddProg::instance().show();
}

void ShowCopyPrice() {
    frmCopyPrice::instance().show();
}

void CloseEditProg() {
    if (frmEditProg::exists())
        frmEditProg::instance().close();
}

} // namespace mdlMain
