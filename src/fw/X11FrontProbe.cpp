#include "fw/X11FrontProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSocketNotifier>
#include <QThread>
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
    // What the last reads found, kept until the server reports a change: the active window on
    // the root, the process and class of the front window, its title. A tick without change
    // asks the server nothing.
    bool frontKnown = false;
    FrontApplication front;
    xcb_window_t watched = 0; // the foreign front window whose changes are reported
    bool titleKnown = false;
    xcb_window_t titleWindow = 0;
    QString title;
    // Takes the reports as they come, so that none pile up while nothing asks.
    std::unique_ptr<QSocketNotifier> notifier;

    void forget() {
        frontKnown = false;
        titleKnown = false;
    }
    void readEvents();
    void watch(xcb_window_t window);

    ~Connection() {
        notifier.reset();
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

bool isTitle(const xcb_ewmh_connection_t& ewmh, xcb_atom_t atom) {
    return atom == ewmh._NET_WM_NAME || atom == XCB_ATOM_WM_NAME;
}

bool isOwner(const xcb_ewmh_connection_t& ewmh, xcb_atom_t atom) {
    return atom == ewmh._NET_WM_PID || atom == XCB_ATOM_WM_CLASS;
}

void selectEvents(xcb_connection_t* xcb, xcb_window_t window, uint32_t mask) {
    xcb_change_window_attributes(xcb, window, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

// Reports of a changed front, owner or title make the next read ask the server again. Errors of
// requests without reply (a window that vanished) come here too and change nothing.
void X11FrontProbe::Connection::readEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == root && change->atom == ewmh._NET_ACTIVE_WINDOW)
                forget();
            else if (change->window == watched && isOwner(ewmh, change->atom))
                forget();
            else if (change->window == titleWindow && isTitle(ewmh, change->atom))
                titleKnown = false;
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            if (gone->window == watched) {
                watched = 0;
                forget();
            }
        }
        std::free(event);
    }
    // A lost connection stays readable: the notifier would fire without end.
    if (notifier && xcb_connection_has_error(xcb))
        notifier->setEnabled(false);
}

// Changes of the front window are reported until another window comes to the front.
void X11FrontProbe::Connection::watch(xcb_window_t window) {
    if (window == watched)
        return;
    if (watched != 0)
        selectEvents(xcb, watched, XCB_EVENT_MASK_NO_EVENT);
    watched = window;
    if (watched != 0)
        selectEvents(xcb, watched,
                     XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
}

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
    selectEvents(c->xcb, c->root, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_flush(c->xcb);
    Connection* raw = c.get();
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        c->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c->xcb),
                                                        QSocketNotifier::Read);
        QObject::connect(c->notifier.get(), &QSocketNotifier::activated, c->notifier.get(),
                         [raw] { raw->readEvents(); });
    }
    return std::unique_ptr<X11FrontProbe>(new X11FrontProbe(std::move(c)));
}

bool X11FrontProbe::available() const {
    return !xcb_connection_has_error(m->xcb);
}

FrontApplication X11FrontProbe::frontApplication() {
    m->readEvents();
    if (!available())
        return {};
    if (m->frontKnown)
        return m->front;
    m->front = readFront();
    m->frontKnown = true;
    return m->front;
}

FrontApplication X11FrontProbe::readFront() {
    xcb_window_t active = 0;
    xcb_generic_error_t* error = nullptr;
    const bool found = xcb_ewmh_get_active_window_reply(
        &m->ewmh, xcb_ewmh_get_active_window(&m->ewmh, m->screen), &active, &error);
    std::free(error);
    if (!found || active == XCB_NONE) {
        m->watch(0);
        return {};
    }
    // The window's changes are reported from here on, before its owner and title are read; the
    // questions travel together: one round trip.
    m->watch(active);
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
    // The program's own windows are not watched: recording does not run while one is in front.
    if (application.own)
        m->watch(0);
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
    m->readEvents();
    if (application.window == 0 || !available())
        return {};
    if (m->titleKnown && m->titleWindow == application.window)
        return m->title;
    const QString title = readTitle(application.window);
    // Only the watched window reports a new title; a vanished one is asked again.
    m->titleKnown = application.window == m->watched && title != QLatin1String("Error");
    m->titleWindow = m->titleKnown ? application.window : 0;
    m->title = title;
    return title;
}

QString X11FrontProbe::readTitle(quint32 window) {
    const xcb_get_property_cookie_t netCookie = xcb_ewmh_get_wm_name(&m->ewmh, window);
    const xcb_get_property_cookie_t plainCookie =
        xcb_get_property(m->xcb, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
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
    m->readEvents();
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
    m->readEvents();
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

quint64 X11FrontProbe::windowOfProcess(qint64 pid) {
    m->readEvents();
    if (pid <= 0 || !available())
        return 0;
    xcb_ewmh_get_windows_reply_t clients{};
    xcb_generic_error_t* error = nullptr;
    const bool listed = xcb_ewmh_get_client_list_reply(
        &m->ewmh, xcb_ewmh_get_client_list(&m->ewmh, m->screen), &clients, &error);
    std::free(error);
    if (!listed)
        return 0;
    // The owners are asked together: one round trip.
    QList<xcb_get_property_cookie_t> cookies;
    for (uint32_t i = 0; i < clients.windows_len; ++i)
        cookies << xcb_ewmh_get_wm_pid(&m->ewmh, clients.windows[i]);
    quint64 found = 0;
    for (uint32_t i = 0; i < clients.windows_len; ++i) {
        uint32_t owner = 0;
        error = nullptr;
        if (xcb_ewmh_get_wm_pid_reply(&m->ewmh, cookies[int(i)], &owner, &error) && !found &&
            qint64(owner) == pid)
            found = clients.windows[i];
        std::free(error);
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return found;
}

} // namespace fw
