#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches a file in the background while the user works on. It arrives under a temporary name
// beside the target and takes the target's name (mode 0644) only when a 200 arrived whole; a
// failed, stalled or cancelled download leaves no file behind. The file is never opened as
// anything but data.
class UpdateDownload : public QObject {
    Q_OBJECT
public:
    explicit UpdateDownload(QObject* parent = nullptr);
    ~UpdateDownload() override;

    // False (nothing started) when the temporary file cannot be made.
    bool start(const QUrl& address, const QString& target);
    bool running() const { return !m_reply.isNull(); }
    // Stops a running download and removes what had arrived; no signal follows.
    void cancel();

signals:
    void finished(bool loaded);

private:
    void take();
    void end();
    bool keep();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_idle;
    QFile m_part;
    QString m_target;
    qint64 m_received = 0;
    bool m_writeFailed = false;
};
