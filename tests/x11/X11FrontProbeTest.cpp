/*
 * Checks fw::X11FrontProbe against a live X server: which window is in front, its name and
 * process, bringing a window forward, and a display that is absent or goes away. OldStyleWindow
 * plays the foreign program over its own XCB connection, so the probe learns of it only through
 * the server. Window changes therefore reach the probe with a delay, and the tests pause or poll
 * before they compare.
 */
#include "x11/DesktopSession.h"

#include "fw/X11FrontProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// A window of a program that names neither its process nor a UTF-8 title: only WM_CLASS and a
// Latin-1 WM_NAME.
class OldStyleWindow {
public:
    explicit OldStyleWindow(const QString& display,
                            const QString& title = QStringLiteral("Größe: \"Öl\" 'x'")) {
        xcb = xcb_connect(display.toLatin1().constData(), nullptr);
        // The window becomes a child of the first screen's root, where the window manager can pick
        // it up.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
        id = xcb_generate_id(xcb);
        xcb_create_window(xcb, XCB_COPY_FROM_PARENT, id, screen->root, 10, 10, 300, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        rename(title);
        // WM_CLASS is two zero-terminated strings, instance and then class. The literal keeps its
        // embedded zeros, so both names arrive, and the test expects the second one, "XOld". Title
        // and class are set before mapping, so they are there when the window manager first sees
        // the window.
        setClass(QByteArrayLiteral("xold\0XOld\0"));
        xcb_map_window(xcb, id);
        xcb_flush(xcb);
    }
    // Closing the connection also makes the server destroy the window.
    ~OldStyleWindow() { xcb_disconnect(xcb); }

    void rename(const QString& title) { set(XCB_ATOM_WM_NAME, title.toLatin1()); }
    void setClass(const QByteArray& instanceAndClass) { set(XCB_ATOM_WM_CLASS, instanceAndClass); }
    // Type STRING with format 8 means Latin-1 bytes, which is why rename() converts with
    // toLatin1(). XCB buffers requests, so without the flush a change could stay unsent while the
    // test waits for it.
    void set(xcb_atom_t property, const QByteArray& value) {
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_STRING, 8,
                            value.size(), value.constData());
        xcb_flush(xcb);
    }

    xcb_connection_t* xcb;
    xcb_window_t id;
};

TEST(X11FrontProbeTest, NamesAWindowWithoutProcessByItsClassAndItsLatin1Title) {
    DesktopSession desktop;
    if (!desktop.running())
        GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
    std::unique_ptr<fw::X11FrontProbe> probe =
        fw::X11FrontProbe::connect(desktop.display().toLatin1().constData());
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->frontApplication().name.isEmpty()); // nothing is in front yet

    OldStyleWindow window(desktop.display());
    DesktopSession::pause(500);
    desktop.xdotool({"windowactivate", "--sync", QString::number(window.id)});
    // xdotool waits for the activation itself, but the probe reads over another connection, so its
    // view is polled separately.
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return probe->frontApplication().window == window.id; }, 20000));
    const fw::FrontApplication front = probe->frontApplication();
    EXPECT_EQ(front.name, "XOld");
    // The window never sets _NET_WM_PID, so the process stays unknown and is reported as 0.
    EXPECT_EQ(front.pid, 0);
    EXPECT_FALSE(front.own);
    EXPECT_EQ(probe->windowName(front), QStringLiteral("Größe: \"Öl\" 'x'"));
    // Only the presence of a value is checked, as idle time and pointer position depend on the
    // desktop.
    EXPECT_TRUE(probe->idleMilliseconds().has_value());
    EXPECT_TRUE(probe->pointerPosition().has_value());

    // What the probe keeps between reads follows the window: a new title, a new class, another
    // window in front.
    window.rename(QStringLiteral("Größe 2"));
    DesktopSession::pause(300);
    EXPECT_EQ(probe->windowName(probe->frontApplication()), "Größe 2");
    window.setClass(QByteArrayLiteral("xneu\0XNeu\0"));
    DesktopSession::pause(300);
    EXPECT_EQ(probe->frontApplication().name, "XNeu");
    OldStyleWindow other(desktop.display(), QStringLiteral("Zweites Fenster"));
    DesktopSession::pause(500);
    desktop.xdotool({"windowactivate", "--sync", QString::number(other.id)});
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return probe->frontApplication().window == other.id; }, 20000));
    EXPECT_EQ(probe->windowName(probe->frontApplication()), "Zweites Fenster");
    desktop.xdotool({"windowactivate", "--sync", QString::number(window.id)});
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return probe->frontApplication().window == window.id; }, 20000));
    // Back in front, the window must show its latest title, neither the first one nor that of the
    // other window.
    EXPECT_EQ(probe->windowName(probe->frontApplication()), "Größe 2");

    // The window is destroyed while its connection stays open. The earlier result in front still
    // carries its id, and asking for that name must give "Error".
    xcb_destroy_window(window.xcb, window.id);
    xcb_flush(window.xcb);
    DesktopSession::pause(300);
    EXPECT_EQ(probe->windowName(front), "Error"); // gone
}

} // namespace

namespace {

TEST(X11FrontProbeTest, WithoutADisplayThereIsNoProbe) {
    // With no server at that display, connect() is expected to return a null pointer.
    EXPECT_FALSE(fw::X11FrontProbe::connect(":399.7"));
}

} // namespace

namespace {

TEST(X11FrontProbeTest, ALostDisplayLeavesAProbeThatSeesNothing) {
    // Declared outside the inner block so that the probe outlives the desktop it was connected to.
    std::unique_ptr<fw::X11FrontProbe> probe;
    {
        DesktopSession desktop;
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        probe = fw::X11FrontProbe::connect(desktop.display().toLatin1().constData());
        ASSERT_TRUE(probe);
        EXPECT_TRUE(probe->available());
    }
    DesktopSession::pause(300);
    // Delivers Qt events still queued in this thread before the probe is asked again.
    for (int n = 0; n < 3; ++n)
        QCoreApplication::processEvents();
    EXPECT_TRUE(probe->frontApplication().name.isEmpty());
    EXPECT_FALSE(probe->available());
    // A lost display gives an empty name, unlike the "Error" for a vanished window on a working
    // display.
    EXPECT_EQ(probe->windowName(fw::FrontApplication{QStringLiteral("x"), 0, 1, false}), "");
}

} // namespace

namespace {

TEST(X11FrontProbeTest, FindsTheWindowOfAProcessAndBringsItToTheFront) {
    DesktopSession desktop;
    if (!desktop.running())
        GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
    std::unique_ptr<fw::X11FrontProbe> probe =
        fw::X11FrontProbe::connect(desktop.display().toLatin1().constData());
    ASSERT_TRUE(probe);
    const qint64 pid = desktop.start(QStringLiteral(KVHT_TESTWINDOW), {"Rechner"}).processId();
    quint64 window = 0;
    // The lambda stores the id and tests it in one step; 0 means the process has no window yet.
    ASSERT_TRUE(DesktopSession::waitFor([&] { return (window = probe->windowOfProcess(pid)) != 0; },
                                        20000));
    EXPECT_EQ(probe->windowOfProcess(pid + 100000), 0u);

    // Another window comes in front, and the request brings the process's window back.
    OldStyleWindow other(desktop.display());
    DesktopSession::pause(500);
    desktop.xdotool({"windowactivate", "--sync", QString::number(other.id)});
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return probe->frontApplication().window == other.id; }, 20000));
    probe->activate(window);
    // Activation is a request to the window manager, so the outcome is polled, here by process id
    // rather than by window.
    EXPECT_TRUE(
        DesktopSession::waitFor([&] { return probe->frontApplication().pid == pid; }, 20000));
}

} // namespace
