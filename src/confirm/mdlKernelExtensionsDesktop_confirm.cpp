/*
 * Fills the single yes/no window and runs it modally; the answer takes effect through the window's
 * mode, so nothing is returned.
 */
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"

#include "common/mdlMain_messages.h"
#include "confirm/frmYesNo.h"
#include "fw/LabelFit.h"
#include "fw/Modal.h"

#include <QLabel>

namespace mdlKernelExtensionsDesktop {

void DisplayMessageYesNo(const QString& message, const QString& title, const QString& mode,
                         const QString& parameter) {
    frmYesNo& window = frmYesNo::instance();
    window.lblMessage->setText(mdlMain::PaddedMessage(message));
    fw::growToShowText(window, *window.lblMessage);
    window.setWindowTitle(title);
    // cmdOk_Action looks this text up in its mode table; with an unlisted mode OK does nothing.
    window.sMode = mode;
    window.sParameter = parameter;
    fw::Modal::exec(window);
}

} // namespace mdlKernelExtensionsDesktop
