#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

// The maker's server played on this machine: HTTPS on 127.0.0.1 with the tests' own certificate
// (tests/plugins/data, made with "openssl req -x509 -newkey rsa:2048 -nodes -days 36500
// -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"). Each path answers as set; any other
// path gets a 404. A stalled path sends its headers and half its body, then nothing more.
class HttpsServer : public QObject {
public:
    struct Answer {
        QByteArray body;
        int status = 200;
        bool stall = false;
    };

    HttpsServer();
    ~HttpsServer() override;

    // https://127.0.0.1:port
    QUrl base() const;
    void answer(const QString& pathAndQuery, const Answer& answer) {
        m_answers[pathAndQuery] = answer;
    }

    // The paths with their queries as requested, in order.
    QStringList requests;

    // While it lives, this program trusts the tests' certificate; nothing else does.
    class Trust {
    public:
        Trust();
        ~Trust();
        Trust(const Trust&) = delete;
        Trust& operator=(const Trust&) = delete;

    private:
        QSslConfiguration m_before;
    };

private:
    void serve(QSslSocket& socket);

    QSslServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QSslSocket*, QByteArray> m_received;
};
