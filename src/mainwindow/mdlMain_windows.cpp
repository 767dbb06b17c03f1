#include "mainwindow/mdlMain_windows.h"

#include "common/mdlMain_menus.h"
#include "mainwindow/frmMainMenu.h"

namespace mdlMain {

// The main window shows; its stored size and place are restored once it keeps them.
void ShowMainWindow(bool) {
    frmMainMenu& window = frmMainMenu::instance();
    window.show();
    window.raise();
    SetMenuCheck(QStringLiteral("frmMainMenu"), true);
}

} // namespace mdlMain
