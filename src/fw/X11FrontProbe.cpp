#include "fw/X11FrontProbe.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace fw {

struct X11FrontProbe::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool atoms = false;
    int screen = 0;
    xcb_window_t root = 0;
    bool screenSaver = false;
    // The process name of the last front window: asked every second, read from /proc only when
    // another window or process comes to the front.
    xcb_window_t namedWindow = 0;
    uint32_t namedPid = 0;
    QString name;

    ~Connection() {
        if (atoms)
            xcb_ewmh_connection_wipe(&ewmh);
        if (xcb)
            xcb_disconnect(xcb);
    }
};

namespace {

// A reply and its error, freed when they go out of scope.
template <typename T> struct Reply {
    T* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    ~Reply() {
        std::free(reply);
        std::free(error);
    }
};

QByteArray readSmallFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[512];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return size > 0 ? QByteArray(buffer, int(size)) : QByteArray();
}

// The process name: the kernel's short name, or the program file of its command line when the
// kernel cut the name at 15 characters.
QString processName(qint64 pid) {
    const QByteArray base = "/proc/" + QByteArray::number(pid);
    QByteArray comm = readSmallFile(base + "/comm").trimmed();
    if (comm.size() < 15)
        return QString::fromLocal8Bit(comm);
    QByteArray command = readSmallFile(base + "/cmdline");
    command.truncate(command.indexOf('\0') < 0 ? command.size() : command.indexOf('\0'));
    const QByteArray program = command.mid(command.lastIndexOf('/') + 1);
    return QString::fromLocal8Bit(program.startsWith(comm) ? program : comm);
}

// The class part of WM_CLASS ("instance\0class\0").
QString windowClass(xcb_get_property_reply_t* reply) {
    if (!reply)
        return {};
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    const QList<QByteArray> parts = value.split('\0');
    return parts.size() > 1 ? QString::fromLocal8Bit(parts[1]) : QString::fromLocal8Bit(parts[0]);
}

} // namespace

X11FrontProbe::X11FrontProbe(std::unique_ptr<Connection> connection) : m(std::move(connection)) {}

X11FrontProbe::~X11FrontProbe() = default;

std::unique_ptr<X11FrontProbe> X11FrontProbe::connect(const char* display) {
    auto c = std::make_unique<Connection>();
    c->xcb = xcb_connect(display, &c->screen);
    if (xcb_connection_has_error(c->xcb))
        return nullptr;
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(c->xcb, &c->ewmh);
    c->atoms = xcb_ewmh_init_atoms_replies(&c->ewmh, cookies, nullptr) != 0;
    if (!c->atoms || c->screen >= c->ewmh.nb_screens)
        return nullptr;
    c->root = c->ewmh.screens[c->screen]->root;
    const xcb_query_extension_reply_t* saver = xcb_get_extension_data(c->xcb, &xcb_screensaver_id);
    c->screenSaver = saver && saver->present;
    return std::unique_ptr<X11FrontProbe>(new X11FrontProbe(std::move(c)));
}

bool X11FrontProbe::available() const {
    return !xcb_connection_has_error(m->xcb);
}

FrontApplication X11FrontProbe::frontApplication() {
    // Errors of requests without reply land in the event queue, which nobody else reads.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m->xcb))
        std::free(event);
    if (!available())
        return {};
    xcb_window_t active = 0;
    xcb_generic_error_t* error = nullptr;
    const bool found = xcb_ewmh_get_active_window_reply(
        &m->ewmh, xcb_ewmh_get_active_window(&m->ewmh, m->screen), &active, &error);
    std::free(error);
    if (!found || active == XCB_NONE)
        return {};
    // Both questions travel together: one round trip.
    const xcb_get_property_cookie_t pidCookie = xcb_ewmh_get_wm_pid(&m->ewmh, active);
    const xcb_get_property_cookie_t classCookie =
        xcb_get_property(m->xcb, 0, active, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 128);
    uint32_t pid = 0;
    error = nullptr;
    const bool hasPid = xcb_ewmh_get_wm_pid_reply(&m->ewmh, pidCookie, &pid, &error) && pid > 0;
    std::free(error);
    Reply<xcb_get_property_reply_t> wmClass;
    wmClass.reply = xcb_get_property_reply(m->xcb, classCookie, &wmClass.error);
    FrontApplication application;
    application.window = active;
    application.pid = hasPid ? pid : 0;
    application.own = hasPid && pid_t(pid) == ::getpid();
    if (hasPid && (active != m->namedWindow || pid != m->namedPid)) {
        m->namedWindow = active;
        m->namedPid = pid;
        m->name = processName(pid);
    }
    application.name = hasPid ? m->name : QString();
    if (application.name.isEmpty())
        application.name = windowClass(wmClass.reply);
    return application;
}

QString X11FrontProbe::windowName(const FrontApplication& application) {
    if (application.window == 0 || !available())
        return {};
    const xcb_get_property_cookie_t netCookie = xcb_ewmh_get_wm_name(&m->ewmh, application.window);
    const xcb_get_property_cookie_t plainCookie = xcb_get_property(
        m->xcb, 0, application.window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_ewmh_get_utf8_strings_reply_t utf8{};
    xcb_generic_error_t* error = nullptr;
    const bool hasNetName = xcb_ewmh_get_wm_name_reply(&m->ewmh, netCookie, &utf8, &error);
    std::free(error);
    Reply<xcb_get_property_reply_t> plain;
    plain.reply = xcb_get_property_reply(m->xcb, plainCookie, &plain.error);
    if (hasNetName) {
        const QString name = QString::fromUtf8(utf8.strings, int(utf8.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
        if (!name.isEmpty())
            return name;
    }
    if (!plain.reply)
        return QStringLiteral("Error"); // the window is gone
    const char* value = static_cast<const char*>(xcb_get_property_value(plain.reply));
    const int length = xcb_get_property_value_length(plain.reply);
    // WM_NAME is Latin-1 by the protocol; some programs put UTF-8 there with its own type.
    if (plain.reply->type == m->ewmh.UTF8_STRING)
        return QString::fromUtf8(value, length);
    return QString::fromLatin1(value, length);
}

std::optional<qint64> X11FrontProbe::idleMilliseconds() {
    if (!m->screenSaver || !available())
        return std::nullopt;
    Reply<xcb_screensaver_query_info_reply_t> info;
    info.reply = xcb_screensaver_query_info_reply(
        m->xcb, xcb_screensaver_query_info(m->xcb, m->root), &info.error);
    if (!info.reply)
        return std::nullopt;
    return qint64(info.reply->ms_since_user_input);
}

std::optional<QPoint> X11FrontProbe::pointerPosition() {
    if (!available())
        return std::nullopt;
    Reply<xcb_query_pointer_reply_t> pointer;
    pointer.reply =
        xcb_query_pointer_reply(m->xcb, xcb_query_pointer(m->xcb, m->root), &pointer.error);
    if (!pointer.reply)
        return std::nullopt;
    return QPoint(pointer.reply->root_x, pointer.reply->root_y);
}

void X11FrontProbe::activate(quint64 window) {
    if (!available())
        return;
    // Source "pager": window managers honour it even when the program is not in front.
    xcb_ewmh_request_change_active_window(&m->ewmh, m->screen, xcb_window_t(window),
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                          XCB_NONE);
    xcb_flush(m->xcb);
}

} // namespace fw
