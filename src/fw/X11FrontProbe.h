#pragma once

#include "fw/FrontProbe.h"

namespace fw {

// The front application on X11: the window manager's active window (_NET_ACTIVE_WINDOW), its
// process (_NET_WM_PID, the name from /proc; WM_CLASS when no process is named), its title
// (_NET_WM_NAME, else WM_NAME) and the idle time of the XScreenSaver extension. It keeps its own
// connection to the display, apart from the toolkit's, and keeps what it read until the server
// reports a change of the active window or of that window's process, class or title.
class X11FrontProbe : public FrontProbe {
public:
    // Null when no X11 display can be reached or it has no EWMH atoms.
    static std::unique_ptr<X11FrontProbe> connect(const char* display = nullptr);
    ~X11FrontProbe() override;

    bool available() const override;
    FrontApplication frontApplication() override;
    QString windowName(const FrontApplication& application) override;
    std::optional<qint64> idleMilliseconds() override;
    std::optional<QPoint> pointerPosition() override;
    void activate(quint64 window) override;
    quint64 windowOfProcess(qint64 pid) override;

private:
    struct Connection;
    explicit X11FrontProbe(std::unique_ptr<Connection> connection);
    FrontApplication readFront();
    QString readTitle(quint32 window);

    std::unique_ptr<Connection> m;
};

} // namespace fw
