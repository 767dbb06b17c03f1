#include "x11/DesktopSession.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

DesktopSession::DesktopSession() {
    for (const char* tool : {"Xvfb", "jwm", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return;
    // Xvfb picks a free display itself and names it once it takes connections: sessions of tests
    // that run side by side never meet on one display.
    auto server = std::make_unique<QProcess>();
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server->waitForStarted(5000);
    QByteArray named;
    waitFor(
        [&] {
            server->waitForReadyRead(100);
            named += server->readAllStandardOutput();
            return named.contains('\n') || server->state() != QProcess::Running;
        },
        30000);
    bool numbered = false;
    const int number = named.trimmed().toInt(&numbered);
    m_processes.push_back(std::move(server));
    if (!numbered)
        return;
    m_display = QStringLiteral(":%1").arg(number);
    m_running = true;
    start(QStringLiteral("jwm"));
    // The window manager has taken the display once it names itself on the root window.
    waitFor(
        [&] {
            QProcess xprop;
            xprop.setProcessEnvironment(environment());
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            xprop.waitForFinished(5000);
            return xprop.readAllStandardOutput().contains("window id");
        },
        30000);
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
