#include "fw/WriteProblems.h"

#include "fw/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <sqlcipher/sqlite3.h>

namespace fw {
namespace {

// Made on first use: the application may register before this file's own statics are made.
struct Registry {
    std::mutex mutex;
    WriteProblems::Listener listener;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::atomic<bool> gTold{false};

WriteProblems::Listener listener() {
    const std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().listener;
}

} // namespace

void WriteProblems::setListener(Listener l) {
    const std::lock_guard<std::mutex> lock(registry().mutex);
    registry().listener = std::move(l);
}

bool WriteProblems::isWriteFailure(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

bool WriteProblems::isLockedOut(int code) {
    return (code & 0xff) == SQLITE_BUSY;
}

bool WriteProblems::isDiskFull(int code) {
    return (code & 0xff) == SQLITE_FULL;
}

WriteProblems::Cause WriteProblems::causeOf(int code) {
    if (isDiskFull(code))
        return Cause::DiskFull;
    return isLockedOut(code) ? Cause::Locked : Cause::NoWriteAccess;
}

void WriteProblems::report(const QString& file, int code) {
    if (!isRefusedWrite(code) || gTold.exchange(true))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const Cause cause = causeOf(code);
    QMetaObject::invokeMethod(
        app,
        [file, cause] {
            if (const Listener tell = listener())
                tell(file, cause);
        },
        Qt::QueuedConnection);
}

void WriteProblems::resolved() {
    if (gTold.exchange(false))
        qCInfo(lcFw) << "the database files take writes again";
}

} // namespace fw
