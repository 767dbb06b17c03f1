#pragma once

#include <QString>

class QProcess;

// Xvfb for the tests that need an X11 desktop, with a window manager on it.
namespace VirtualDisplay {

// Starts Xvfb on a display it picks itself and names once it takes connections, so desktops of
// tests running side by side never meet on one display. The display (":N"), or empty when none
// came up within 30 s.
QString start(QProcess& server);
// Waits up to timeoutMs until a window manager names itself on the display's root window.
bool waitForWindowManager(const QString& display, int timeoutMs);

} // namespace VirtualDisplay
