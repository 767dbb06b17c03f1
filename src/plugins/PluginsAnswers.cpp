/*
 * Hooks the plug-in functions into the recording and the main window. The update window is fetched
 * only when its hook runs, and comes to the front.
 */
#include "plugins/PluginsAnswers.h"

#include "mainwindow/MainWindowHooks.h"
#include "plugins/frmUpdateWindow.h"
#include "plugins/mdlMain_pluginexchange.h"
#include "recording/RecordingHooks.h"

namespace PluginsAnswers {

void install() {
    RecordingHooks::hooks().CheckForPlugInSQL.set(mdlMain::CheckForPlugInSQL);
    MainWindowHooks::hooks().ShowUpdateWindow.set([] {
        frmUpdateWindow& window = frmUpdateWindow::instance();
        window.show();
        window.raise();
        window.activateWindow();
    });
}

} // namespace PluginsAnswers
