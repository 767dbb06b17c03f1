/*
 * Sends URLs to one opener shared by the whole process, or to QDesktopServices while that is
 * empty.
 */
#include "fw/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace fw {
namespace {
Desktop::Opener& opener() {
    static Desktop::Opener instance;
    return instance;
}
} // namespace

bool Desktop::openUrl(const QUrl& url) {
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void Desktop::setOpener(Opener o) {
    opener() = std::move(o);
}

} // namespace fw
