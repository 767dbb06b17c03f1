#include "projects/mdlMain_navigator.h"

#include "common/MenuItems.h"
#include "db/mdlMain_options.h"
#include "projects/frmProjSwitch.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace mdlMain {

void ShowProjectSwitcher(bool reset) {
    frmProjSwitch& navigator = frmProjSwitch::instance();
    if (reset || !navigator.isVisible()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        navigator.setGeometry(screen.right() - 190, screen.top() + 20, 185, 300);
    }
    if (LoadOptionInteger(0, QStringLiteral("ShowProjectSwitch")) == -1)
        mnuProjectSwitcher()->setChecked(true);
    navigator.setVisible(mnuProjectSwitcher()->isChecked());
}

// The tree of projects and project sets comes with the navigator's own work.
void FillProjectSwitcher() {}

} // namespace mdlMain
