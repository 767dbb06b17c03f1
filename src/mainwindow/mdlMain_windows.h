#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace mdlMain {

// The full and the available area of one screen, in desktop coordinates.
struct ScreenArea {
    QRect full;
    QRect available;
};
// The screen that holds the window; tests inject screens of their own (an empty source puts the
// desktop's back).
using ScreenSource = std::function<ScreenArea(const QWidget& window)>;
void setScreenSource(ScreenSource source);
// The screen that holds the window, from the injected source when there is one.
ScreenArea ScreenOf(const QWidget& window);

// Places the main window (reset: its default size and place) and shows it when the option
// "ShowMainWindow" is -1. Without reset the stored size and place are restored, at least
// 875 x 481, and clamped to the screen that holds the window.
void ShowMainWindow(bool reset);

// Whether the main window is on screen: shown and not minimized.
bool MainWindowShown();

} // namespace mdlMain
