#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWindow;

// Tells the application object when the program loses the front and when it gets it back.
// The program is in front while one of its own windows is active; its floating tool windows
// (navigator, control window) do not count while the main window is shown: a click into one of
// them from another program leaves recording running. With the main window out of sight every
// window of the program is a way back. When the active window closes and the window manager
// hands the front straight to another program, Qt does not see it: the watch then asks the
// front probe, a moment later, whether one of the program's windows is still in front.
class ActivationWatch : public QObject {
    Q_OBJECT
public:
    // mainWindowShown tells whether the main window is on screen (shown, not minimized);
    // ownWindowInFront asks the front probe, every recheckMs for a while after the active
    // window closed.
    ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                    std::function<bool()> mainWindowShown, std::function<bool()> ownWindowInFront,
                    int recheckMs, QObject* parent = nullptr);

    // The program's state changed: it has an active window (which may be a tool window) or none.
    void activeWindowChanged(QWindow* window);
    void applicationActiveChanged(bool active);

    bool inFront() const { return m_front; }

private:
    void settle();
    void activeWindowHidden();
    void recheckFront();

    std::function<void()> m_activated;
    std::function<void()> m_deactivated;
    std::function<bool()> m_mainWindowShown;
    std::function<bool()> m_ownWindowInFront;
    static constexpr int kRechecks = 20;
    QTimer m_recheck;
    int m_rechecksLeft = 0;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_hidden;
    bool m_active = true;
    bool m_front = true; // the program starts in front
};
