#include "x11/DesktopSession.h"

#include <QCoreApplication>
#include <csignal>

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

bool lockedByLiveServer(int number) {
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    const qint64 pid = lock.readAll().trimmed().toLongLong();
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

DesktopSession::DesktopSession() {
    for (const char* tool : {"Xvfb", "jwm", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return;
    // Display numbers apart from other test processes; a lock left by a killed server is no
    // obstacle (the server takes it over).
    for (int number = 300 + int(QCoreApplication::applicationPid() % 300);
         number < 1000 && !m_running; ++number) {
        if (lockedByLiveServer(number))
            continue;
        m_display = QStringLiteral(":%1").arg(number);
        QProcess& server = start(QStringLiteral("Xvfb"),
                                 {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // The display is ours once its lock file names our server (another test may race for it).
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        m_running = waitFor(
            [&] {
                QFile file(lock);
                return server.state() == QProcess::Running && QFile::exists(socket) &&
                       file.open(QIODevice::ReadOnly) &&
                       file.readAll().trimmed().toLongLong() == server.processId();
            },
            5000);
        if (!m_running) {
            server.kill();
            server.waitForFinished(2000);
            m_processes.clear();
        }
    }
    if (!m_running)
        return;
    start(QStringLiteral("jwm"));
    // A moment for the window manager to take over the display.
    pause(1000);
}

DesktopSession::~DesktopSession() {
    // The newest first: programs, then the window manager, then the display.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(5000);
    }
}

QProcessEnvironment DesktopSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    return env;
}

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

QString DesktopSession::xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList DesktopSession::windows(const QString& titlePattern) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), titlePattern})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DesktopSession::activate(const QString& titlePattern) {
    const QStringList found = windows(titlePattern);
    if (found.isEmpty())
        return;
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), found.first()});
}

bool DesktopSession::waitFor(const std::function<bool()>& test, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (test())
            return true;
        pause(100);
    }
    return test();
}

void DesktopSession::pause(int ms) {
    QThread::msleep(ms);
}
