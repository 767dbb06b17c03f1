/*
 * Starts an X server as the caller's child process and learns its display from its output; the
 * name returned is what the wait for a window manager then takes.
 */
#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace VirtualDisplay {

QString start(QProcess& server) {
    // With "-displayfd 1" the server writes its display number to standard output; "-noreset"
    // keeps it from resetting when its last client leaves.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server.waitForStarted(5000);
    QByteArray named;
    const QDeadlineTimer deadline(30000);
    // The number can arrive in pieces, so reading goes on to the newline; waits of 100 ms let a
    // dead server or the deadline end the loop early.
    while (!named.contains('\n') && server.state() == QProcess::Running && !deadline.hasExpired())
        if (server.waitForReadyRead(100))
            named += server.readAllStandardOutput();
    bool numbered = false;
    const int number = named.trimmed().toInt(&numbered);
    if (!numbered || server.state() != QProcess::Running)
        return {};
    return QStringLiteral(":%1").arg(number);
}

bool waitForWindowManager(const QString& display, int timeoutMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    const QDeadlineTimer deadline(timeoutMs);
    // Asks at least once, even with a timeout of 0; a slow xprop can overrun the deadline by its
    // own 5 s wait.
    do {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        xprop.waitForFinished(5000);
        if (xprop.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

} // namespace VirtualDisplay
