/*
 * Merges two toolkit signals, the focus window and the application state, into one front state.
 * Each handler stores its value and calls settle(), which runs a callback only when that state
 * flips.
 */
#include "app/ActivationWatch.h"

#include <QGuiApplication>
#include <QWindow>

ActivationWatch::ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                                 std::function<bool()> mainWindowShown, QObject* parent)
    : QObject(parent), m_activated(std::move(activated)), m_deactivated(std::move(deactivated)),
      m_mainWindowShown(std::move(mainWindowShown)) {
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
    m_window = window;
    settle();
}

void ActivationWatch::applicationActiveChanged(bool active) {
    m_active = active;
    settle();
}

void ActivationWatch::settle() {
    // Both halves are needed: an active application without a focused window counts as away.
    const bool ownWindow = m_active && m_window;
    // With the main window out of sight while away, a tool window may be the only way back.
    const bool toolWindow = ownWindow && m_window->type() == Qt::Tool && m_mainWindowShown();
    // Moving from the main window to a tool window changes nothing here, since ownWindow stays
    // true. The flag is set before the callback, so a nested call sees the new state.
    if (m_front && !ownWindow) {
        m_front = false;
        m_deactivated();
    } else if (!m_front && ownWindow && !toolWindow) {
        m_front = true;
        m_activated();
    }
}
