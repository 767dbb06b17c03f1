#include "fw/SafeFile.h"

#include "fw/Log.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fw {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The rename that put the new file in place reaches the disk only with its folder: without this a
// power cut could bring the earlier file back.
void syncFolder(const QString& path) {
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    if (!synced)
        qCWarning(lcFw) << "folder not synced after replacing" << path << systemError();
}

} // namespace

SafeFile::SafeFile(const QString& path) : m_file(path) {}

bool SafeFile::write(const QString& path, const QByteArray& bytes, QString* reason,
                     QFileDevice::Permissions permissions) {
    SafeFile file(path);
    if (file.open() && file.m_file.write(bytes) == bytes.size() && file.commit(permissions))
        return true;
    if (file.m_reason.isEmpty())
        file.fail(file.m_file.errorString());
    file.cancel();
    if (reason)
        *reason = file.m_reason;
    return false;
}

bool SafeFile::open() {
    m_reason.clear();
    return m_file.open(QIODevice::WriteOnly) || fail(m_file.errorString());
}

bool SafeFile::commit(QFileDevice::Permissions permissions) {
    // QSaveFile::commit() alone would put a cut or empty file in place when the last bytes stayed
    // in its buffer: it checks neither their write nor the sync.
    if (!m_file.isOpen())
        return fail(m_file.errorString());
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail(m_file.errorString());
    if (::fsync(int(m_file.handle())) != 0)
        return fail(systemError());
    if (permissions && !m_file.setPermissions(permissions))
        return fail(m_file.errorString());
    if (!m_file.commit())
        return fail(m_file.errorString());
    syncFolder(m_file.fileName());
    return true;
}

bool SafeFile::fail(const QString& systemError) {
    const QFileInfo folder(QFileInfo(m_file.fileName()).absolutePath());
    if (!folder.isDir())
        m_reason = QStringLiteral("Der Ordner fehlt");
    else if (!folder.isWritable())
        m_reason = QStringLiteral("Der Ordner ist schreibgeschützt");
    else if (m_file.error() == QFileDevice::PermissionsError)
        m_reason = QStringLiteral("Keine Berechtigung für die Datei");
    else
        m_reason = QStringLiteral("Die Datei lässt sich nicht schreiben (%1)").arg(systemError);
    qCWarning(lcFw).noquote() << "file not written:" << m_file.fileName() << m_reason;
    if (m_file.isOpen())
        m_file.cancelWriting();
    return false;
}

} // namespace fw
