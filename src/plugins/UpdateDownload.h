#pragma once

#include "fw/WriteFailure.h"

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
    // Why the last download could not be written, as "Die Datei lässt sich nicht schreiben (Kein
    // freier Speicherplatz auf dem Gerät vorhanden)"; empty when it was or failed on the way.
    const QString& writeProblem() const { return m_writeProblem; }
    bool running() const { return !m_reply.isNull(); }
    // Stops a running download and removes what had arrived; no signal follows.
    void cancel();

signals:
    void finished(bool loaded);

private:
    void take();
    void end();
    bool keep();
    // The temporary file took no more: its reason is kept.
    void writeFailed();
    void discardPart();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_idle;
    QFile m_part;
    QString m_target;
    qint64 m_received = 0;
    fw::WriteFailure m_failure;
    QString m_writeProblem;
};
