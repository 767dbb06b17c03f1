#include "app/SingleInstance.h"

#include "app/Log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

// How long a later start tries to reach a program that is still starting.
constexpr int kReachWithinMs = 5000;
const QByteArray kToFront = QByteArrayLiteral("front\n");

QString runtimeFile(const QString& name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString socketPath() {
    return runtimeFile(QStringLiteral("kv-horatally.socket"));
}

} // namespace

SingleInstance::SingleInstance(std::function<void()> toFront, QObject* parent)
    : QObject(parent), m_toFront(std::move(toFront)),
      m_lock(runtimeFile(QStringLiteral("kv-horatally.lock"))) {
    // Only a dead holder makes the lock stale, never its age: the program runs for days.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kToFront.trimmed()))
                    m_toFront();
            });
        }
    });
}

bool SingleInstance::claim() {
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        // An unwritable runtime folder must not keep the user from working.
        qCWarning(lcApp) << "Sperrdatei nicht angelegt:" << m_lock.fileName() << m_lock.error();
        return true;
    }
    // The socket of a killed program may still lie there; the lock says it is ours now.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket a later start cannot bring this one forward, but it still ends.
    if (!m_server.listen(socketPath()))
        qCWarning(lcApp) << "Keine Verbindung für weitere Starts:" << m_server.errorString();
    return true;
}

bool SingleInstance::askRunningToFront() {
    const QDeadlineTimer deadline(kReachWithinMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(500)) {
            socket.write(kToFront);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        // The running program may not listen yet: it took the lock a moment ago.
        QThread::msleep(100);
    }
    return false;
}
