/*
 * Registers the yes/no window's functions with the hooks of projects, prices and the main window,
 * so that those folders can ask questions without including this one.
 */
#include "confirm/ConfirmAnswers.h"

#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "mainwindow/MainWindowHooks.h"
#include "prices/PricesHooks.h"
#include "projects/ProjectsHooks.h"

namespace ConfirmAnswers {

void install() {
    ProjectsHooks::hooks().DisplayMessageYesNo.set(mdlKernelExtensionsDesktop::DisplayMessageYesNo);
    PricesHooks::hooks().DisplayMessageYesNo.set(mdlKernelExtensionsDesktop::DisplayMessageYesNo);
    // The check keeps instance() from being called when there is no window to close.
    PricesHooks::hooks().CloseYesNo.set([] {
        if (frmYesNo::exists())
            frmYesNo::instance().Close();
    });
    MainWindowHooks::hooks().DisplayMessageYesNo.set(
        mdlKernelExtensionsDesktop::DisplayMessageYesNo);
}

} // namespace ConfirmAnswers
