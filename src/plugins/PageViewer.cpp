/*
 * Fetches a page without blocking and renders its HTML alone. load() starts the request, each
 * readyRead adds to m_body, and the finished handler hands the reply to show(), which decodes the
 * bytes or reports failure through loaded(). Successive requests share m_body, so load() ends the
 * old one before it empties the buffer.
 */
#include "plugins/PageViewer.h"

#include "fw/Desktop.h"
#include "plugins/HttpGet.h"
#include "plugins/Log.h"
#include "plugins/MakerServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>

namespace {

constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;

bool isWebAddress(const QUrl& url) {
    return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
}

} // namespace

PageViewer::PageViewer(QWidget* parent)
    : QTextBrowser(parent), m_network(new QNetworkAccessManager(this)) {
    // With both off, a click only emits anchorClicked and the handler below decides: a file: or
    // mailto: link does nothing.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& link) {
        if (isWebAddress(link))
            fw::Desktop::openUrl(link);
    });
}

// Pictures and style sheets that the HTML names are asked for here; an empty answer leaves them
// out.
QVariant PageViewer::loadResource(int, const QUrl&) {
    return {};
}

void PageViewer::load(const QUrl& address) {
    // abort() makes the old reply finish, and its handler may still add to m_body and emit
    // loaded(false); hence it comes before the clearing.
    if (m_reply)
        m_reply->abort();
    m_body.clear();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(MakerServer::noProgressMs());
    connect(idle, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::metaDataChanged, idle, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, idle] {
        idle->start();
        m_body += reply->readAll();
        if (m_body.size() > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        show(*reply);
        reply->deleteLater();
    });
    idle->start();
}

void PageViewer::show(QNetworkReply& reply) {
    if (reply.isOpen())
        m_body += reply.readAll();
    if (m_body.size() > kMaxPageBytes || !HttpGet::arrivedWhole(reply, m_body.size())) {
        qCInfo(lcPlugins) << "the page could not be fetched:" << reply.url().toDisplayString()
                          << reply.errorString();
        emit loaded(false);
        return;
    }
    // The decoder follows the charset the HTML declares; when that gives no valid decoder, the
    // bytes are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(m_body);
    setHtml(decoder.isValid() ? decoder.decode(m_body) : QString::fromUtf8(m_body));
    m_body.clear();
    emit loaded(true);
}
