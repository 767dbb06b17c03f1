#pragma once

#include <QString>
#include <QUrl>

// The maker's web server: the setting KVHT_SERVER, used only when it is an https address. With
// no server set, or one of another kind, nothing is requested at all.
namespace MakerServer {

// The server; empty without a usable setting (a setting of another kind is logged).
QUrl base();
// A path with its query on the server; empty without a server.
QUrl address(const QString& pathAndQuery);
// Whether an address lies on the server: https, its host and its port.
bool serves(const QUrl& url);

// How long a request may go without progress (neither the connection nor new data) before it
// is given up, in milliseconds; tests shorten it.
int noProgressMs();
void setNoProgressMs(int milliseconds);

} // namespace MakerServer
