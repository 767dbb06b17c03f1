#include "app/ActivationWatch.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Whether one of the program's main or document windows is on screen.
bool mainWindowShown() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return true;
    }
    return false;
}

} // namespace

ActivationWatch::ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                                 QObject* parent)
    : QObject(parent), m_activated(std::move(activated)), m_deactivated(std::move(deactivated)) {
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
    const bool ownWindow = m_active && m_window;
    // With the main windows hidden while away, a tool window is the only way back to the front.
    const bool toolWindow = ownWindow && m_window->type() == Qt::Tool && mainWindowShown();
    if (m_front && !ownWindow) {
        m_front = false;
        m_deactivated();
    } else if (!m_front && ownWindow && !toolWindow) {
        m_front = true;
        m_activated();
    }
}
