/*
 * Puts a filter in front of the installed Qt message handler: a message first goes on to the
 * earlier handler, then its text is compared, and the first match runs the stored end.
 */
#include "app/DisplayLoss.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <atomic>

namespace {

QtMessageHandler gLog = nullptr;
std::function<void()> gEnd;
std::atomic<bool> gEnding{false};

bool isDisplayLoss(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (gLog)
        gLog(type, context, message);
    // The flag is raised only by a matching message, so ordinary ones leave it alone and a
    // repeated loss does nothing.
    if (!isDisplayLoss(message) || gEnding.exchange(true) || !gEnd)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call from the main thread to itself would wait for ever, hence the direct
    // call there.
    if (!app || QThread::currentThread() == app->thread())
        gEnd();
    else
        QMetaObject::invokeMethod(app, gEnd, Qt::BlockingQueuedConnection);
}

} // namespace

void DisplayLoss::watch(std::function<void()> end) {
    gEnd = std::move(end);
    gLog = qInstallMessageHandler(handle);
}
