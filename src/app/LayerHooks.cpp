#include "app/LayerHooks.h"

#include "app/App.h"
#include "app/frmErrorWindow.h"
#include "app/mnuMenuX.h"
#include "common/MenuBar.h"
#include "common/mdlMain_messages.h"
#include "confirm/frmMessagebox.h"
#include "fw/Modal.h"

#include <QLabel>

namespace {

void showMessage(const QString& message, const QString& mode, const QString& title) {
    frmMessagebox& window = frmMessagebox::instance();
    window.sMode = mode;
    window.lblMessage->setText(message);
    window.setWindowTitle(title);
    fw::Modal::exec(window);
}

void showError(const QString& report) {
    frmErrorWindow& window = frmErrorWindow::instance();
    window.setSError(report);
    window.setSAppCarbon(QStringLiteral("KV-HortalX"));
    window.show();
}

} // namespace

void InstallLayerHooks() {
    mdlMain::SetMessageWindow(showMessage);
    mdlMain::SetErrorWindow(showError);
    MenuBar::setProvider([]() -> MenuBar& { return App::instance().menuBar(); });
}
