#include "plugins/mdlMain_version.h"

#include "common/CCryptData.h"
#include "db/mdlMain_database.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/Text.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace mdlMain {
namespace {

constexpr int kTimeoutMs = 1000;

QUrl server() {
    return QUrl(qEnvironmentVariable("KVHT_SERVER"));
}

// A GET that gives up after a second without progress; the body, or nothing.
QByteArray fetch(const QUrl& url) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(kTimeoutMs);
    QObject::connect(&idle, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &idle, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    loop.exec();
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

} // namespace

QString VersionFilePath() {
    QString folder =
        fw::Text::replaceAll(sgDatabasePath, QStringLiteral("HortalProjects.ht.vdb"), {});
    folder = fw::Text::replaceAll(folder, QStringLiteral("HortalProjects.ht"), {});
    if (folder.compare(sgAppPath, Qt::CaseInsensitive) == 0)
        return sgAppPath + QStringLiteral("KVVersion.dat");
    return fw::Folders::preferences() + QStringLiteral("KVVersion.dat");
}

void DeleteVersionInfo() {
    const QString file = VersionFilePath();
    if (GetVersionInfo(QStringLiteral("Version")).isEmpty() && QFile::exists(file))
        QFile::remove(file);
}

void GetVersionInfoFromKV() {
    const QUrl base = server();
    if (base.isEmpty() || !base.isValid())
        return;
    fetch(base.resolved(QUrl(QStringLiteral("/Download/download.php?id=24"))));
    QFile file(VersionFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(fetch(base.resolved(QUrl(QStringLiteral("/Download/KV-HT2/Version.ini")))));
}

QString GetVersionInfo(const QString& key) {
    QString text;
    if (!fw::readTextFile(VersionFilePath(), fw::Encoding::WindowsAnsi, text))
        return {};
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        const QString plain = CCryptData::CryptDataInMemory(false, line);
        if (!fw::Text::contains(plain, key))
            continue;
        const QString find = key + QLatin1Char('=');
        const qsizetype at = plain.indexOf(find, 0, Qt::CaseInsensitive);
        return at < 0 ? plain : QString(plain).remove(at, find.size());
    }
    return {};
}

} // namespace mdlMain
