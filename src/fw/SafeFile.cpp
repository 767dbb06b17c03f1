#include "fw/SafeFile.h"

#include "fw/Log.h"
#include "fw/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace fw {
namespace {

std::function<void(const QString&)>& syncWatcher() {
    static std::function<void(const QString&)> watcher;
    return watcher;
}

void synced(const QString& path) {
    if (syncWatcher())
        syncWatcher()(path);
}

} // namespace

// The new file beside the target; every write into it keeps the system's reason when it fails.
class SafeFile::Device : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    WriteFailure failure;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        qint64 written = -1;
        failure.check([&] {
            written = QSaveFile::writeData(data, length);
            return written == length;
        });
        return written;
    }
};

SafeFile::SafeFile(const QString& path) : m_file(std::make_unique<Device>(path)) {}

SafeFile::~SafeFile() = default;

bool SafeFile::write(const QString& path, const QByteArray& bytes, QString* reason,
                     QFileDevice::Permissions permissions) {
    SafeFile file(path);
    if (file.open() && file.m_file->write(bytes) == bytes.size() && file.commit(permissions))
        return true;
    if (file.m_reason.isEmpty())
        file.fail();
    file.cancel();
    if (reason)
        *reason = file.m_reason;
    return false;
}

bool SafeFile::open() {
    m_reason.clear();
    m_file->failure.clear();
    return m_file->open(QIODevice::WriteOnly) || fail();
}

QFileDevice& SafeFile::device() {
    return *m_file;
}

bool SafeFile::commit(QFileDevice::Permissions permissions) {
    // QSaveFile::commit() alone would put a cut or empty file in place when the last bytes stayed
    // in its buffer: it checks neither their write nor the sync.
    Device& file = *m_file;
    if (!file.isOpen() || file.failure.failed() || file.error() != QFileDevice::NoError ||
        !file.failure.check([&] { return file.flush(); }) ||
        !file.failure.check([&] { return syncFile(file); }))
        return fail();
    if (permissions && !file.setPermissions(permissions))
        return fail();
    if (!file.commit())
        return fail();
    // The rename reaches the disk only with its folder: without this a power cut could bring
    // the earlier file back.
    syncFolder(QFileInfo(file.fileName()).absolutePath());
    return true;
}

bool SafeFile::syncFile(QFileDevice& file) {
    if (::fsync(int(file.handle())) != 0)
        return false;
    synced(file.fileName());
    return true;
}

void SafeFile::syncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool done = handle >= 0 && ::fsync(handle) == 0;
    const QString why = done ? QString() : qt_error_string(errno);
    if (handle >= 0)
        ::close(handle);
    if (!done) {
        qCWarning(lcFw) << "folder not synced:" << folder << why;
        return;
    }
    synced(QDir::cleanPath(folder));
}

void SafeFile::watchSyncs(std::function<void(const QString&)> watcher) {
    syncWatcher() = std::move(watcher);
}

void SafeFile::cancel() {
    m_file->cancelWriting();
}

QString SafeFile::fileName() const {
    return m_file->fileName();
}

bool SafeFile::fail() {
    m_reason = m_file->failure.reason(*m_file);
    qCWarning(lcFw).noquote() << "file not written:" << m_file->fileName() << m_reason;
    if (m_file->isOpen())
        m_file->cancelWriting();
    return false;
}

} // namespace fw
