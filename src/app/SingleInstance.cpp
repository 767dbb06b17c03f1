#include "app/SingleInstance.h"

#include "app/Log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    : QObject(parent), m_toFront(std::move(toFront)) {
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

SingleInstance::~SingleInstance() {
    if (m_lock >= 0)
        ::close(m_lock); // gives the lock up
}

bool SingleInstance::claim() {
    const QString file = runtimeFile(QStringLiteral("kv-horatally.lock"));
    // Not inherited by the programs this one starts: the lock ends with this process.
    m_lock = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    int error = m_lock < 0 ? errno : 0;
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if (error == EWOULDBLOCK)
            return false;
        ::close(m_lock);
        m_lock = -1;
    }
    if (m_lock < 0) {
        // An unwritable runtime folder must not keep the user from working.
        qCWarning(lcApp) << "Sperrdatei nicht gesperrt:" << file << std::strerror(error);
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
