#include "app/ActivationWatch.h"

#include <QGuiApplication>
#include <QWindow>

ActivationWatch::ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                                 std::function<bool()> mainWindowShown,
                                 std::function<bool()> ownWindowInFront, int recheckMs,
                                 QObject* parent)
    : QObject(parent), m_activated(std::move(activated)), m_deactivated(std::move(deactivated)),
      m_mainWindowShown(std::move(mainWindowShown)),
      m_ownWindowInFront(std::move(ownWindowInFront)) {
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(recheckMs);
    connect(&m_recheck, &QTimer::timeout, this, &ActivationWatch::recheckFront);
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ActivationWatch::activeWindowChanged);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                applicationActiveChanged(state == Qt::ApplicationActive);
            });
}

void ActivationWatch::activeWindowChanged(QWindow* window) {
    disconnect(m_hidden);
    m_window = window;
    if (window)
        m_hidden = connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                activeWindowHidden();
        });
    settle();
}

// Only with the main window on screen: while the program starts, the front is the start's own.
void ActivationWatch::activeWindowHidden() {
    if (!m_front || !m_mainWindowShown())
        return;
    m_rechecksLeft = kRechecks;
    m_recheck.start();
}

// The window manager, not Qt, decides where the front goes when the active window closes: Qt may
// name none, or one of the program's windows the window manager never gave the front to.
void ActivationWatch::recheckFront() {
    if (!m_front)
        return;
    // The window manager may take a moment to hand the front on: the probe is asked a few times.
    if (m_ownWindowInFront()) {
        if (--m_rechecksLeft > 0)
            m_recheck.start();
        return;
    }
    m_window = nullptr;
    settle();
}

void ActivationWatch::applicationActiveChanged(bool active) {
    m_active = active;
    settle();
}

void ActivationWatch::settle() {
    const bool ownWindow = m_active && m_window;
    // With the main window out of sight while away, a tool window may be the only way back.
    const bool toolWindow = ownWindow && m_window->type() == Qt::Tool && m_mainWindowShown();
    if (m_front && !ownWindow) {
        m_front = false;
        m_deactivated();
    } else if (!m_front && ownWindow && !toolWindow) {
        m_front = true;
        m_activated();
    }
}
