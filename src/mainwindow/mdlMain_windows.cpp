/*
 * Places and shows the main window. ShowMainWindow takes the screen from ScreenOf, chooses between
 * the default and the stored geometry, fits the stored one to the screen, and shows the window
 * only if the option wants it.
 */
#include "mainwindow/mdlMain_windows.h"

#include "db/mdlMain_options.h"
#include "mainwindow/frmMainMenu.h"

#include <QGuiApplication>
#include <QScreen>

namespace mdlMain {
namespace {

constexpr int kWidth = 875;
constexpr int kHeight = 481;

// Falls back step by step: the screen under the window's centre, the window's own, the primary
// one, and at last an area of the default size.
ScreenArea desktopScreen(const QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QRect(0, 0, kWidth, kHeight), QRect(0, 0, kWidth, kHeight)};
    return {screen->geometry(), screen->availableGeometry()};
}

ScreenSource& screenSource() {
    static ScreenSource source;
    return source;
}

// 1 % of the available width in from its left edge; 28 below its top.
QPoint defaultPlace(const ScreenArea& screen) {
    // An available width of 1920 starting at 0 gives 1920 - 1900.8, cut to 19.
    const QRect& area = screen.available;
    return {area.left() + int(area.width() - area.width() / 100.0 * 99), area.top() + 28};
}

bool wanted() {
    return LoadOptionInteger(0, QStringLiteral("ShowMainWindow")) == -1;
}

int stored(const char* option) {
    return int(LoadOptionDouble(0, QString::fromLatin1(option)));
}

// A negative stored width counts as no stored place, and the current geometry stays.
QRect storedGeometry(const QRect& current) {
    if (stored("frmMainWindowWidth") < 0)
        return current;
    return {stored("frmMainWindowLeft"), stored("frmMainWindowTop"), stored("frmMainWindowWidth"),
            stored("frmMainWindowHeight")};
}

// The screen's full size decides whether a clamp is needed, its available area where to.
QRect clamped(QRect window, const ScreenArea& screen) {
    // One side too small resets both: 1200 x 400 becomes 875 x 481.
    if (window.width() < kWidth || window.height() < kHeight)
        window.setSize({kWidth, kHeight});
    const QRect& full = screen.full;
    const QRect& area = screen.available;
    if (full.width() < window.width())
        window.setWidth(area.width() - 200);
    if (full.height() < window.height())
        window.setHeight(area.height() - 200);
    // Only a window beginning beyond the screen's far edge is moved: with a height of 1080 from 0,
    // a top of 1100 goes back, a top of 1000 stays.
    if (full.top() + full.height() < window.top())
        window.moveTop(area.top() + 28);
    if (full.left() + full.width() < window.left())
        window.moveLeft(defaultPlace(screen).x());
    return window;
}

bool negative(const QRect& window) {
    return window.width() < 0 || window.height() < 0 || window.top() < 0 || window.left() < 0;
}

} // namespace

ScreenArea ScreenOf(const QWidget& window) {
    return screenSource() ? screenSource()(window) : desktopScreen(window);
}

// An empty source brings back the real desktop screens.
void setScreenSource(ScreenSource source) {
    screenSource() = std::move(source);
}

// A reset moves the window even when the option keeps it hidden.
void ShowMainWindow(bool reset) {
    frmMainMenu& window = frmMainMenu::instance();
    const ScreenArea screen = ScreenOf(window);
    if (reset)
        window.setGeometry(QRect(defaultPlace(screen), QSize(kWidth, kHeight)));
    else if (wanted() && negative(window.geometry()))
        window.setGeometry(QRect(defaultPlace(screen), QSize(kWidth, kHeight)));
    else if (wanted())
        window.setGeometry(clamped(storedGeometry(window.geometry()), screen));
    if (!wanted())
        return;
    // Minimized while the program was away, it comes back at its place.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// exists() comes first, so the question itself does not reach for an instance; a minimized window
// counts as not shown.
bool MainWindowShown() {
    return frmMainMenu::exists() && frmMainMenu::instance().isVisible() &&
           !frmMainMenu::instance().isMinimized();
}

} // namespace mdlMain
