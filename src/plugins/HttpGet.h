#pragma once

#include <QByteArray>
#include <QUrl>

class QNetworkReply;

// A GET that waits for its answer (the event loop runs meanwhile) and gives up after
// MakerServer::noProgressMs() without progress. Certificates are verified; no TLS error is
// ignored. Only a 200 whose body arrived whole and within maxBytes counts.
struct HttpGet {
    bool whole = false;
    QByteArray body; // empty unless whole

    static HttpGet run(const QUrl& url, qint64 maxBytes);
    // A finished reply is a 200 without an error, with as many bytes received as it announced.
    static bool arrivedWhole(const QNetworkReply& reply, qint64 received);
};
