#pragma once

#include <QPointer>
#include <QTextBrowser>

class QNetworkAccessManager;
class QNetworkReply;

// A web page shown as plain HTML: fetched in the background and shown without scripts, pictures
// or any other resource, so a page can neither run code nor make the viewer read files. A link
// opens in the web browser, and only when it is an http or https address.
class PageViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageViewer(QWidget* parent = nullptr);

    // Fetches the page and shows it when it arrived whole; the viewer stays blank otherwise.
    void load(const QUrl& address);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // The page arrived and is shown, or it could not be fetched.
    void loaded(bool shown);

private:
    void show(QNetworkReply& reply);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
};
