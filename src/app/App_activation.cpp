/*
 * Handles the program leaving and regaining the front, and a request to bring it forward. Leaving
 * sets the recording state first, then shows or hides the control window, starts its timers and
 * finally gets the project windows out of the way; returning is handed to AppActivate.
 * bringToFront tries a modal window, then the main window, then the first visible one.
 */
#include "app/App.h"

#include "backup/mdlMain_backup.h"
#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "prices/mdlMain_prices.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

void showControlWindowAsWanted(frmControlWindow& window) {
    const bool wanted = mnuControlWindow()->isChecked();
    // Hiding the window does not stop its timers, so they run whether or not the menu item is
    // checked.
    window.setVisible(wanted);
    mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), wanted);
}

// A pause holds whichever program comes to the front: only "Start" ends it.
void startTimers(frmControlWindow& window) {
    if (!mdlMain::RecordingPaused())
        window.tiRecordCurrentProcess->start();
    // With 0 neither timer below starts; otherwise minutes become milliseconds, so 5 gives an
    // interval of 300000.
    if (mdlMain::igStopAfterMinutes == 0)
        return;
    window.tiResetStop->start();
    window.tiCheckUserActions->setInterval(mdlMain::igStopAfterMinutes * 60000);
    window.tiCheckUserActions->start();
}

void hideWindowsAsWanted() {
    if (!mdlMain::bgHideProjectWindow)
        return;
    // Minimized rather than hidden: its taskbar entry stays a way back to the program.
    if (frmMainMenu::exists())
        frmMainMenu::instance().showMinimized();
    // Reached only when the project window is to be hidden too; -1 counts as switched on.
    if (mdlMain::LoadOptionInteger(0, QStringLiteral("HideProjectnavigator")) == -1 &&
        frmProjSwitch::exists())
        frmProjSwitch::instance().hide();
}

QWidget* firstVisibleWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

void App::Event_Deactivate() {
    if (mdlMain::bgRecover || mdlMain::bgFirstStart || mdlMain::bgAddProg)
        return;
    mdlMain::sgPreviousProcess.clear();
    if (mdlMain::bgAutomaticTime)
        mdlMain::SetActiveStart(fw::Clock::now());
    else
        mdlMain::sgActualFrontProcessName.clear();
    frmControlWindow& window = frmControlWindow::instance();
    showControlWindowAsWanted(window);
    window.showProject(mdlMain::sgActiveProject);
    startTimers(window);
    mdlMain::StoreMousePosition();
    hideWindowsAsWanted();
}

void App::bringToFront() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window && !mdlMain::bgFirstStart && frmMainMenu::exists()) {
        // This call may leave the main window unseen, so its visibility is tested before it is
        // chosen; otherwise the search below takes over.
        mdlMain::ShowMainWindow(false);
        if (frmMainMenu::instance().isVisible())
            window = &frmMainMenu::instance();
    }
    if (!window)
        window = firstVisibleWindow();
    if (!window)
        return;
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void App::Event_Activate() {
    if (mdlMain::bgFirstStart)
        return;
    mdlKernelExtensionsDesktop::AppActivate(true);
}
