/*
 * Reads the server setting afresh on each call and builds or checks addresses against it.
 * address() and serves() both go through base(), so an unusable setting switches off both.
 */
#include "plugins/MakerServer.h"

#include "plugins/Log.h"

namespace MakerServer {
namespace {

constexpr int kNoProgressMs = 1000;

int& noProgress() {
    static int ms = kNoProgressMs;
    return ms;
}

} // namespace

QUrl base() {
    const QString setting = qEnvironmentVariable("KVHT_SERVER");
    if (setting.isEmpty())
        return {};
    const QUrl server(setting);
    if (!server.isValid() || server.scheme() != QLatin1String("https") || server.host().isEmpty()) {
        qCWarning(lcPlugins) << "KVHT_SERVER is no https address; nothing is requested:" << setting;
        return {};
    }
    return server;
}

QUrl address(const QString& pathAndQuery) {
    const QUrl server = base();
    return server.isEmpty() ? QUrl() : server.resolved(QUrl(pathAndQuery));
}

bool serves(const QUrl& url) {
    const QUrl server = base();
    // 443 stands in for an unwritten port, so host and host:443 count as the same server.
    return !server.isEmpty() && url.isValid() && url.scheme() == QLatin1String("https") &&
           url.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == server.port(443);
}

int noProgressMs() {
    return noProgress();
}

void setNoProgressMs(int milliseconds) {
    // Zero or a negative value brings back the default of 1000.
    noProgress() = milliseconds > 0 ? milliseconds : kNoProgressMs;
}

} // namespace MakerServer
