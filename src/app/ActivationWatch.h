#pragma once

#include <QObject>
#include <functional>

class QWindow;

// Tells the application object when the program loses the front and when it gets it back.
// The program is in front while one of its own main or document windows is active; its
// floating tool windows (navigator, control window) do not count while a main window is shown: a
// click into one of them from another program leaves recording running.
class ActivationWatch : public QObject {
    Q_OBJECT
public:
    ActivationWatch(std::function<void()> activated, std::function<void()> deactivated,
                    QObject* parent = nullptr);

    // The program's state changed: it has an active window (which may be a tool window) or none.
    void activeWindowChanged(QWindow* window);
    void applicationActiveChanged(bool active);

    bool inFront() const { return m_front; }

private:
    void settle();

    std::function<void()> m_activated;
    std::function<void()> m_deactivated;
    QWindow* m_window = nullptr;
    bool m_active = true;
    bool m_front = true; // the program starts in front
};
