#include "app/mdlMain_windows.h"

#include "app/mdlMain_menus.h"
#include "mainwindow/frmMainMenu.h"

namespace mdlMain {

// The main window shows, also when it was minimized while the program was away; its stored size
// and place are restored once it keeps them.
void ShowMainWindow(bool) {
    frmMainMenu& window = frmMainMenu::instance();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    SetMenuCheck(QStringLiteral("frmMainMenu"), true);
}

bool MainWindowShown() {
    return frmMainMenu::exists() && frmMainMenu::instance().isVisible() &&
           !frmMainMenu::instance().isMinimized();
}

} // namespace mdlMain
