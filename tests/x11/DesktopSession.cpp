/*
 * Puts up a private X display with a window manager and drives the windows on it by running
 * xdotool and other X clients as child processes. The display server and whatever start() launches
 * are kept in one list in order of launch, on which both the shutdown and endDisplay depend; tools
 * that only answer a question run to their end within a single call. No window events arrive here,
 * so waiting means polling: waitFor repeats a test until it holds or the time is up, and the other
 * waits for windows are built on it.
 */
#include "x11/DesktopSession.h"

#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

DesktopSession::DesktopSession() {
    for (const char* tool : {"Xvfb", "jwm", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return;
    auto server = std::make_unique<QProcess>();
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_display = VirtualDisplay::start(*server);
    // Kept even when no display came up, so that the destructor still ends the server. It must be
    // the first entry, because endDisplay kills the front one.
    m_processes.push_back(std::move(server));
    if (m_display.isEmpty())
        return;
    m_running = true;
    start(QStringLiteral("jwm"));
    VirtualDisplay::waitForWindowManager(m_display, 30000);
}

DesktopSession::~DesktopSession() {
    // The newest first: programs, then the window manager, then the display.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(5000);
    }
}

// Built anew for each process, so a variable that a test sets with qputenv just before a start
// reaches that program, and later ones no longer see it once it is unset. Without the two
// removals, a platform or Wayland display set for the test run could draw a Qt program away from
// this X display.
QProcessEnvironment DesktopSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    return env;
}

// The reference stays valid while further processes are added, since the list holds pointers, and
// ends with the session.
QProcess& DesktopSession::start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

void DesktopSession::endDisplay() {
    if (m_processes.empty())
        return;
    m_processes.front()->kill();
    m_processes.front()->waitForFinished(5000);
    m_running = false;
}

QString DesktopSession::xdotool(const QStringList& arguments) {
    return run(QStringLiteral("xdotool"), arguments);
}

QString DesktopSession::run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    // Trimmed so that a single window id compares equal to one taken from a search, as activate
    // does.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList DesktopSession::windows(const QString& titlePattern) {
    // Without a match the output is empty, and skipping empty parts then gives an empty list
    // instead of one empty id.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), titlePattern})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect DesktopSession::inside(const QString& window) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&](const char* name) {
        const QRegularExpression line(QString::fromLatin1(name) + QStringLiteral(R"(:\s*(-?\d+))"));
        // A line such as "Width: 640" gives 640; the optional minus admits windows left of or
        // above the screen's origin. A label that is not found gives 0.
        return line.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height")};
}

bool DesktopSession::waitForFieldText(const QString& window, const QString& text, int timeoutMs) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
             QStringLiteral("key"), QStringLiteral("ctrl+a")});
    // Ctrl+A is sent once, and only the reading of the selection is repeated.
    return waitFor([&] { return run(QStringLiteral(KVHT_SELECTION), {}) == text; }, timeoutMs);
}

void DesktopSession::activate(const QString& titlePattern) {
    const QStringList found = windows(titlePattern);
    if (found.isEmpty())
        return;
    // A program that brings its own window to the front meanwhile (one just started) can undo
    // the activation; a user then clicks again.
    const auto inFront = [&] {
        return xdotool({QStringLiteral("getactivewindow")}) == found.first();
    };
    // Each round activates again and watches for 2 s, so 30 s allow roughly 14 rounds. The outcome
    // is not reported to the caller.
    waitFor(
        [&] {
            xdotool({QStringLiteral("windowactivate"), found.first()});
            return waitFor(inFront, 2000);
        },
        30000);
}

bool DesktopSession::waitForProgramStart(int timeoutMs) {
    return waitFor(
        [this] {
            return !windows(QStringLiteral("^DemoKV-HT$")).isEmpty() &&
                   windows(QStringLiteral("^KV-Horatally$")).size() == 1;
        },
        timeoutMs);
}

QProcess& DesktopSession::startProgram() {
    // A failed expectation does not leave the function, so the caller gets the process even when
    // its windows never showed.
    QProcess& program = start(QStringLiteral(KVHT_PROGRAM));
    // The splash closes after some seconds; then the main and the control window show.
    EXPECT_TRUE(waitForProgramStart(90000)) << "the program did not show its windows";
    return program;
}

QString DesktopSession::waitForWindow(const QString& titlePattern, int timeoutMs) {
    QStringList found;
    waitFor(
        [&] {
            found = windows(titlePattern);
            return !found.isEmpty();
        },
        timeoutMs);
    return found.value(0);
}

void DesktopSession::expectEndedInOrder(QProcess& program) {
    // The assertion leaves only this function: the caller runs on after a timeout, with the
    // failure recorded.
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

bool DesktopSession::waitFor(const std::function<bool()>& test, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (test())
            return true;
        pause(100);
    }
    // One last try catches a condition that came true during the final pause, and lets a timeout
    // of 0 still test once. A running test is not cut short, so a slow one can overrun the time.
    return test();
}

void DesktopSession::pause(int ms) {
    QThread::msleep(ms);
}
