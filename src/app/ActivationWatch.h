#pragma once

#include <QObject>
#include <functional>

class QWindow;

// Tells the application object when the program loses the front and when it gets it back.
// The program is in front while one of its own windows is active; its floating tool windows
// (navigator, control window) do not count while the main window is shown: a click into one of
// them from another program leaves recording running. With the main window out of sight every
// window of the program is a way back.
class ActivationWatch : public QObject {
    Q_OBJECT
public:
    // mainWindowShown tells whether the main window is on screen (shown, not minimized).
    ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                    std::function<bool()> mainWindowShown, QObject* parent = nullptr);

    // The program's state changed: it has an active window (which may be a tool window) or none.
    void activeWindowChanged(QWindow* window);
    void applicationActiveChanged(bool active);

    bool inFront() const { return m_front; }

private:
    void settle();

    std::function<void()> m_activated;
    std::function<void()> m_deactivated;
    std::function<bool()> m_mainWindowShown;
    QWindow* m_window = nullptr;
    bool m_active = true;
    bool m_front = true; // the program starts in front
};
