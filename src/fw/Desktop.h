#pragma once

#include <functional>

class QUrl;

namespace fw {

// Hands files and links ("mailto:") to the desktop. Tests install an opener of their own.
class Desktop {
public:
    using Opener = std::function<bool(const QUrl&)>;

    static bool openUrl(const QUrl& url);
    // An empty opener puts the desktop back.
    static void setOpener(Opener opener);
};

} // namespace fw
