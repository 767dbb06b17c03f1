/*
 * Downloads a file in the background under the target's name plus ".part" and renames it once it
 * is complete. start() opens the part file and sends the request, take() writes data as it comes,
 * and end() settles the result with arrivedWhole() and keep(). m_reply marks a running download;
 * without one cancel() does nothing. A failed write leaves its reason in m_writeProblem, which
 * bars keep(). finished() follows a download that ran to its end or timed out, not a cancelled one
 * or a start() that gave false.
 */
#include "plugins/UpdateDownload.h"

#include "fw/SafeFile.h"
#include "plugins/HttpGet.h"
#include "plugins/Log.h"
#include "plugins/MakerServer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

UpdateDownload::UpdateDownload(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_idle(new QTimer(this)) {
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

UpdateDownload::~UpdateDownload() {
    cancel();
}

// QFile::rename() replaces no existing file, so target must be free by the time keep() runs.
bool UpdateDownload::start(const QUrl& address, const QString& target) {
    cancel();
    m_target = target;
    m_received = 0;
    m_failure.clear();
    m_writeProblem.clear();
    m_part.setFileName(target + QStringLiteral(".part"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The file is opened before the request goes out, so a folder that cannot be written to costs
    // no request.
    if (!m_failure.check(
            [this] { return m_part.open(QIODevice::WriteOnly | QIODevice::Truncate); })) {
        writeFailed();
        return false;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_network->get(request);
    m_idle->setInterval(MakerServer::noProgressMs());
    connect(m_reply, &QNetworkReply::metaDataChanged, m_idle, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownload::take);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownload::end);
    m_idle->start();
    return true;
}

void UpdateDownload::cancel() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Reset before abort(), which makes the reply finish: end() must not take a cancelled download
    // for a failed one. disconnect(this) cuts the same path.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_idle->stop();
    discardPart();
}

void UpdateDownload::take() {
    if (!m_reply->isOpen())
        return;
    m_idle->start();
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    // After a failed write the data is still read and counted but no longer written; end() reports
    // the failure.
    if (m_writeProblem.isEmpty() &&
        !m_failure.check([&] { return m_part.write(data) == data.size(); }))
        writeFailed();
}

void UpdateDownload::writeFailed() {
    m_writeProblem = m_failure.reason(m_part);
    qCWarning(lcPlugins).noquote()
        << "the download cannot be written:" << m_part.fileName() << m_writeProblem;
}

void UpdateDownload::end() {
    if (!m_reply)
        return;
    // take() restarts the idle timer, so the stop has to come after it.
    take();
    m_idle->stop();
    // keep() gives the file its final name, so it stands last and runs only when the other two
    // hold.
    const bool loaded =
        m_writeProblem.isEmpty() && HttpGet::arrivedWhole(*m_reply, m_received) && keep();
    if (!loaded) {
        // A write that failed has been logged with its reason.
        if (m_writeProblem.isEmpty())
            qCInfo(lcPlugins) << "the download failed:" << m_reply->url().toDisplayString()
                              << m_reply->errorString();
        discardPart();
    }
    m_reply->deleteLater();
    // Cleared before the signal, so that a receiver may call start() at once.
    m_reply = nullptr;
    emit finished(loaded);
}

// Removed by its name: QFile::remove() keeps a file whose closing flush failed, as on a full disk.
void UpdateDownload::discardPart() {
    m_part.close();
    if (!QFile::remove(m_part.fileName()) && QFile::exists(m_part.fileName()))
        qCWarning(lcPlugins) << "the unfinished download stays:" << m_part.fileName();
}

// The arrived file takes its final name, readable by all and writable by the user alone.
bool UpdateDownload::keep() {
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // On the disk before it takes its name: a power cut then leaves no empty file under it.
    if (m_failure.check([this] { return m_part.flush(); }) &&
        m_failure.check([this] { return fw::SafeFile::syncFile(m_part); }) &&
        m_failure.check([this] {
            // close() returns nothing, so a failed last flush shows only in error().
            m_part.close();
            return m_part.error() == QFileDevice::NoError;
        }) &&
        m_part.setPermissions(mode) && m_part.rename(m_target)) {
        // The new name is stored in the folder, not in the file, so the folder is synced as well.
        fw::SafeFile::syncFolder(QFileInfo(m_target).absolutePath());
        return true;
    }
    writeFailed();
    return false;
}
