/*
 * Drives a virtual X11 display through short-lived client programs and reads their text output.
 * The constructor brings up the X server and then the window manager, and the queries and input
 * methods go through run(), which points each client at that display. Window queries work in two
 * stages: search() gets ids from xdotool, then xprop narrows them by state or type. The waiting
 * methods repeat such queries until a deadline.
 */
#include "start/Desktop.h"

#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

// Rest between two polls. Each round also runs at least one client process, so the real interval
// is longer and a wait can end somewhat after its timeout.
constexpr int kPollMs = 100;

} // namespace

Desktop::Desktop() {
    const QString name = VirtualDisplay::start(m_xvfb);
    // Without a server m_ready stays false and m_number stays 0, so callers check ready() before
    // they use the desktop.
    if (name.isEmpty())
        return;
    // Drops the leading colon, which display() puts back: ":99" is kept as 99.
    m_number = name.mid(1).toInt();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    m_wm.setProcessEnvironment(env);
    m_wm.start(QStringLiteral("jwm"), {});
    m_ready = m_wm.waitForStarted(5000);
    if (m_ready)
        VirtualDisplay::waitForWindowManager(display(), 10000);
}

Desktop::~Desktop() {
    // The server goes last, since the other two are its clients and would lose their connection
    // before they were asked to end.
    for (QProcess* process : {&m_other, &m_wm, &m_xvfb}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        // Collects a process that had to be killed; after a normal end it returns at once.
        process->waitForFinished(3000);
    }
}

QString Desktop::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // After ten seconds the output so far is returned, and the QProcess destructor kills the
    // client. A program that cannot start gives an empty string, and the exit code is not
    // reported.
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Desktop::xdotool(const QStringList& arguments) const {
    return run(QStringLiteral("xdotool"), arguments);
}

namespace {

// Keeps the windows whose first window type is the given one; Qt adds NORMAL after a tool
// window's own type as a fallback.
QStringList ofType(const Desktop& desktop, QStringList windows, const QString& type) {
    if (type.isEmpty())
        return windows;
    // The "= " ties the match to the first type in xprop's list, and the comma ends the name. With
    // "NORMAL", a window listing "UTILITY, NORMAL" is dropped.
    const QString wanted = QStringLiteral("= _NET_WM_WINDOW_TYPE_") + type + QLatin1Char(',');
    windows.removeIf([&](const QString& window) {
        const QString types =
            desktop.run(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        // The added comma lets a type that stands alone in the list match too. A window that has
        // gone meanwhile has no type to match and drops out.
        return !(types + QLatin1Char(',')).contains(wanted);
    });
    return windows;
}

QStringList search(const Desktop& desktop, bool onlyVisible, qint64 pid, const QString& title) {
    // xdotool would take pid 0 (a program that has ended) for any.
    if (pid <= 0)
        return {};
    // By default xdotool accepts a window that meets any one condition; --all demands both process
    // and title.
    QStringList arguments = {QStringLiteral("search"), QStringLiteral("--all")};
    if (onlyVisible)
        arguments << QStringLiteral("--onlyvisible");
    // xdotool reads the name as a regular expression. Unanchored, "Projekt" would also find
    // "Projektnavigator".
    arguments << QStringLiteral("--pid") << QString::number(pid) << QStringLiteral("--name")
              << QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    // Skipping empty parts turns empty output into an empty list rather than a list with one empty
    // id.
    return desktop.xdotool(arguments).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QStringList Desktop::windows(qint64 pid, const QString& title, const QString& type) const {
    return ofType(*this, search(*this, true, pid, title), type);
}

QStringList Desktop::shownOrMinimized(qint64 pid, const QString& title, const QString& type) const {
    // Minimized windows are not visible to xdotool, so this asks for all of them and then uses
    // WM_STATE to drop those that were never shown or were withdrawn.
    QStringList windows = search(*this, false, pid, title);
    windows.removeIf([&](const QString& window) {
        const QString state = run(QStringLiteral("xprop"),
                                  {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
        return !state.contains(QLatin1String("Normal")) && !state.contains(QLatin1String("Iconic"));
    });
    return ofType(*this, windows, type);
}

QString Desktop::waitForWindow(qint64 pid, const QString& title, int timeoutMs,
                               const QString& type) const {
    const QDeadlineTimer deadline(timeoutMs);
    // Looks before it checks the time, so a timeout of 0 still gets one look.
    do {
        const QStringList found = windows(pid, title, type);
        if (!found.isEmpty())
            return found.first();
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return {};
}

bool Desktop::waitForState(const QString& window, const QString& state, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        const QString found = run(QStringLiteral("xprop"),
                                  {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
        if (found.contains(QStringLiteral("state: ") + state))
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return false;
}

bool Desktop::waitForNoWindow(qint64 pid, const QString& title, int timeoutMs,
                              const QString& type) const {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        // A minimized window counts as gone here, and so does a pid of 0 or less, for which
        // search() finds nothing.
        if (windows(pid, title, type).isEmpty())
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return false;
}

bool Desktop::pressUntilGone(const QString& window, const QStringList& keys, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    // Asks about this one id, so another window with the same title does not matter. A minimized
    // or destroyed window is not viewable.
    const auto shown = [&] {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
            .contains(QLatin1String("IsViewable"));
    };
    while (shown() && !deadline.hasExpired()) {
        // One xdotool call does both steps: --sync waits for the activation before the keys are
        // sent.
        xdotool(QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                            QStringLiteral("key")} +
                keys);
        // Gives the window up to ten seconds to close before the keys are repeated, but no more
        // than the time left: with 25000 ms the presses come at about 0, 10 and 20 seconds.
        const QDeadlineTimer pause(qMin<qint64>(10000, deadline.remainingTime()));
        while (shown() && !pause.hasExpired())
            QThread::msleep(kPollMs);
    }
    return !shown();
}

qint64 Desktop::activePid() const {
    // getactivewindow hands its window to getwindowpid within the same call. Output that is not a
    // number becomes 0.
    return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")})
        .toLongLong();
}

void Desktop::activateOtherProgram() {
    // Later calls reuse the running xmessage and only bring its window forward again.
    if (m_other.state() == QProcess::NotRunning) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display());
        m_other.setProcessEnvironment(env);
        m_other.start(QStringLiteral("xmessage"),
                      {QStringLiteral("-name"), QStringLiteral("anderes"),
                       QStringLiteral("Ein anderes Programm")});
        m_other.waitForStarted(5000);
    }
    // A loaded machine takes its time to start it and map its window.
    const QDeadlineTimer deadline(60000);
    QString window;
    while (window.isEmpty() && !deadline.hasExpired()) {
        // xmessage names no process id on its window; its class does.
        window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--classname"), QStringLiteral("^anderes$")})
                     .section(QLatin1Char('\n'), 0, 0);
        if (window.isEmpty())
            QThread::msleep(kPollMs);
    }
    // As a user reaches it: the pointer on it, so that a window manager that gives the focus to
    // the window under the pointer finds no window of the program there.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("5"),
             QStringLiteral("5")});
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

void Desktop::clickInto(const QString& window) const {
    const QString geometry =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : geometry.split(QLatin1Char('\n'))) {
        // The lines read like "X=100". The click goes at most 4 pixels inside: X=100 with
        // WIDTH=300 gives 104, with WIDTH=6 it gives 103.
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            x = value;
        else if (line.startsWith(QLatin1String("Y=")))
            y = value;
        else if (line.startsWith(QLatin1String("WIDTH=")))
            width = value;
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            height = value;
    }
    // Near the corner: the middle may hold a button.
    xdotool({QStringLiteral("mousemove"), QString::number(x + qMin(4, width / 2)),
             QString::number(y + qMin(4, height / 2)), QStringLiteral("click"),
             QStringLiteral("1")});
}

QPoint Desktop::clientOrigin(const QString& window) const {
    QPoint origin;
    // xwininfo measures the window itself, not its frame. It also prints relative offsets, hence
    // the match on "Absolute". Without such lines the origin stays 0,0.
    for (const QString& line : run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
                                   .split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            origin.setX(value.toInt());
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            origin.setY(value.toInt());
    }
    return origin;
}

namespace {

// Returns only the arguments, so a caller can append a button command that runs in the same
// xdotool call.
QStringList mouseTo(const QPoint& p) {
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
}

} // namespace

void Desktop::pressAndMove(const QPoint& from, const QPoint& to) const {
    xdotool(mouseTo(from) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(300);
    // The X server keeps the button state, so the button stays down after this xdotool process
    // ends and through the moves that follow.
    xdotool(mouseTo(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    constexpr int kSteps = 20;
    for (int step = 1; step <= kSteps; ++step) {
        // Each point is computed from the start, so rounding does not add up: from x 100 to 133,
        // step 1 gives 102 and step 20 exactly 133.
        xdotool(mouseTo(from + (to - from) * step / kSteps));
        QThread::msleep(30);
    }
    // Leaves the program time to handle the last move before a caller releases the button.
    QThread::msleep(300);
}

void Desktop::drag(const QPoint& from, const QPoint& to) const {
    pressAndMove(from, to);
    xdotool(mouseTo(to) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
}
