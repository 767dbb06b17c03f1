/*
 * Fetches one address and blocks its caller: run() starts the request and spins a local event loop
 * until the reply finishes. A timeout and an oversized body both end in abort(), which also makes
 * the reply finish, so the loop has one way out. arrivedWhole() then judges the reply; PageViewer
 * and UpdateDownload apply the same test to theirs.
 */
#include "plugins/HttpGet.h"

#include "plugins/Log.h"
#include "plugins/MakerServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

bool HttpGet::arrivedWhole(const QNetworkReply& reply, qint64 received) {
    if (reply.error() != QNetworkReply::NoError ||
        reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return false;
    // A reply without a Content-Length passes on status and error alone; 500 bytes announced and
    // 499 received fails.
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return !length.isValid() || length.toLongLong() == received;
}

HttpGet HttpGet::run(const QUrl& url, qint64 maxBytes) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(MakerServer::noProgressMs());
    QObject::connect(&idle, &QTimer::timeout, reply, &QNetworkReply::abort);
    // The connection's steps count as progress too.
    QObject::connect(reply, &QNetworkReply::encrypted, &idle, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &idle, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        idle.start();
        body += reply->readAll();
        if (body.size() > maxBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    loop.exec();
    // An aborted reply is closed already; a finished one may still hold bytes that no readyRead
    // delivered.
    if (reply->isOpen())
        body += reply->readAll();
    HttpGet result;
    result.whole = body.size() <= maxBytes && arrivedWhole(*reply, body.size());
    if (result.whole)
        result.body = body;
    else
        qCInfo(lcPlugins) << "no whole answer from" << url.toDisplayString()
                          << reply->errorString();
    reply->deleteLater();
    return result;
}
