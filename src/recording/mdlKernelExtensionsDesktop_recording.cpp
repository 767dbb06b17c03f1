#include "recording/mdlKernelExtensionsDesktop_recording.h"

#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "mainwindow/mdlMain_windows.h"
#include "prices/mdlMain_prices.h"
#include "projects/mdlMain_navigator.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"

#include <QAction>
#include <QTimer>

namespace mdlKernelExtensionsDesktop {

void AppActivate(bool close) {
    if (mdlMain::bgAddProg)
        return;
    const bool connected = mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
    if (!connected)
        return;
    frmControlWindow& window = frmControlWindow::instance();
    const bool wanted = mnuControlWindow()->isChecked();
    window.setVisible(wanted);
    mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), wanted);
    if (mdlMain::bgAutomaticTime)
        window.tiRecordCurrentProcess->stop();
    if (close)
        mdlMain::CloseRunningBookings();
    if (close && !mdlMain::bgFirstStart)
        mdlMain::gActiveProjectsDB->commit();
    window.tiResetStop->stop();
    window.tiCheckUserActions->stop();
    mdlMain::ShowMainWindow(false);
    if (mdlMain::LoadOptionInteger(0, QStringLiteral("HideProjectnavigator")) == -1)
        mdlMain::ShowProjectSwitcher(false);
}

} // namespace mdlKernelExtensionsDesktop
