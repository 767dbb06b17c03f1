/*
 * Plays an HTTPS server inside the test process. It has no thread of its own, so it answers only
 * while the test runs the event loop. Each connection's bytes gather in m_received until the
 * request head is complete; then the path goes into requests and the reply comes from m_answers.
 * Trust is separate: it changes the process-wide TLS defaults for as long as it lives.
 */
#include "plugins/HttpsServerFixture.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace {

QByteArray data(const char* name) {
    QFile file(QStringLiteral(KVHT_TESTS_DIR "/plugins/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSslCertificate certificate() {
    return QSslCertificate(data("server.crt"), QSsl::Pem);
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

} // namespace

HttpsServer::HttpsServer() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate());
    configuration.setPrivateKey(QSslKey(data("server.key"), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    m_server.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one; base() reads it back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (m_server.hasPendingConnections()) {
            auto* socket = static_cast<QSslSocket*>(m_server.nextPendingConnection());
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { serve(*socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that came in before readyRead was connected raise no new signal, so they are
            // served here.
            if (socket->bytesAvailable() > 0)
                serve(*socket);
        }
    });
}

HttpsServer::~HttpsServer() = default;

QUrl HttpsServer::base() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()));
}

// Runs again for each piece that arrives, and returns until the blank line that ends the head is
// there.
void HttpsServer::serve(QSslSocket& socket) {
    QByteArray& received = m_received[&socket];
    received += socket.readAll();
    if (!received.contains("\r\n\r\n"))
        return;
    // "GET /a?id=2 HTTP/1.1" gives "/a?id=2", so answers are found by path and query together.
    const QString path = QString::fromLatin1(received.split(' ').value(1));
    // This ends the life of the entry behind received; path is already a copy.
    m_received.remove(&socket);
    requests << path;
    const Answer answer = m_answers.value(path, Answer{"nicht da", 404, false});
    socket.write("HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) +
                 "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
    if (answer.stall) {
        // Of 300000 bytes 150000 go out while Content-Length announces all of them, so the client
        // keeps waiting.
        socket.write(answer.body.left(answer.body.size() / 2));
        return; // and nothing more, the connection open
    }
    socket.write(answer.body);
    socket.disconnectFromHost();
}

// The earlier defaults are kept whole for the destructor to put back, so nested objects must end
// in reverse order.
HttpsServer::Trust::Trust() : m_before(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration trusting = m_before;
    trusting.addCaCertificate(certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

HttpsServer::Trust::~Trust() {
    QSslConfiguration::setDefaultConfiguration(m_before);
}
