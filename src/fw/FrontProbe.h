#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

namespace fw {

// The application in front of the desktop, as the window system names it.
struct FrontApplication {
    QString name;   // the process name; empty when nothing is in front or it cannot be read
    qint64 pid = 0; // 0 when the window names no process
    quint32 window = 0;
    bool own = false; // the window belongs to this program
};

// What the desktop says about the user's work: the front application and its window, the time
// since the last input, the mouse position, the window of a process, and a way to bring a window
// to the front. The X11 implementation reads the window manager's hints; tests script a fake.
class FrontProbe {
public:
    virtual ~FrontProbe() = default;

    // False without a window system to ask (no display, or Wayland without XWayland).
    virtual bool available() const = 0;
    virtual FrontApplication frontApplication() = 0;
    // The title of that application's front window: empty when it has none, "Error" when the
    // window can no longer be read.
    virtual QString windowName(const FrontApplication& application) = 0;
    // Milliseconds since the last key press or mouse event; nullopt when the desktop cannot tell.
    virtual std::optional<qint64> idleMilliseconds() = 0;
    // The mouse position in screen coordinates; nullopt when it cannot be read.
    virtual std::optional<QPoint> pointerPosition() = 0;
    // Asks the window manager to activate the window (an id of the window system).
    virtual void activate(quint64 window) = 0;
    // A window that the window manager lists for the process; 0 while it has none.
    virtual quint64 windowOfProcess(qint64 pid) = 0;

    // The probe in use: the X11 probe when a display can be reached, else one that sees nothing.
    static FrontProbe& current();
    // Replaces the probe (tests); null puts the default back on next use.
    static void setCurrent(std::unique_ptr<FrontProbe> probe);
};

} // namespace fw
