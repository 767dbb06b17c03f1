#include "prices/mdlMain_priceswindows.h"

#include "prices/PricesHooks.h"
#include "prices/frmAddProg.h"
#include "prices/frmCopyPrice.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"

namespace mdlMain {

void ShowProgs() {
    if (frmProgs::exists() || PricesHooks::hooks().PasswordLetsThrough(QStringLiteral("Programs")))
        frmProgs::instance().raise();
}

void ShowProgsUnlocked() {
    frmProgs::instance(true).raise();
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
