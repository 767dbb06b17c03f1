/*
 * Exchanges files with the plug-in through a folder that is opened once: requests are looked up,
 * opened and deleted relative to m_folder, so another folder put under the same path later is not
 * consulted for them. takeRequest() checks presence and age, has readRequest() check and read the
 * file, then deletes it. writeAnswer() fills a temporary file and renames it over the answer. A
 * missing folder is no error: m_folder stays -1, takeRequest() gives None and writeAnswer() false.
 */
#include "plugins/PlugInExchangeFiles.h"

#include "plugins/Log.h"

#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kRequest = "PLS.dat";
const char* const kAnswer = "PLR.dat";

bool ownedAndClosedToOthers(const struct stat& st) {
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QDateTime modified(const struct stat& st) {
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// Closes a file descriptor when it leaves scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

PlugInExchangeFiles::PlugInExchangeFiles(const QString& folder) : m_path(folder) {
    m_folder = ::open(QFile::encodeName(folder).constData(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_folder < 0 && errno != ENOENT)
        qCWarning(lcPlugins) << "the plug-in exchange folder is no folder of its own:" << folder;
}

PlugInExchangeFiles::~PlugInExchangeFiles() {
    if (m_folder >= 0)
        ::close(m_folder);
}

bool PlugInExchangeFiles::trustedFolder() const {
    struct stat st {};
    return ::fstat(m_folder, &st) == 0 && ownedAndClosedToOthers(st);
}

PlugInExchangeFiles::Request PlugInExchangeFiles::takeRequest(const QDateTime& now,
                                                              QByteArray& text) {
    struct stat st {};
    if (m_folder < 0 || ::fstatat(m_folder, kRequest, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Request::None;
    // A file changed 900 ms ago waits, and so does one dated in the future, whose age is negative.
    if (modified(st).msecsTo(now) < 1000)
        return Request::Waiting;
    const Request request = trustedFolder() ? readRequest(text) : Request::Refused;
    // Deleted before anything runs: no request is answered twice.
    if (::unlinkat(m_folder, kRequest, 0) != 0)
        qCWarning(lcPlugins) << "the plug-in request could not be deleted:" << strerror(errno);
    if (request == Request::Refused)
        qCWarning(lcPlugins)
            << "a plug-in request that may not be trusted (its file or folder) was refused:"
            << m_path;
    return request;
}

PlugInExchangeFiles::Request PlugInExchangeFiles::readRequest(QByteArray& text) {
    // O_NONBLOCK keeps the open from hanging on a FIFO under this name; S_ISREG then refuses it.
    const Descriptor file{
        ::openat(m_folder, kRequest, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    // The checks look at the open descriptor, so they hold for the very file that is read, even if
    // the name is given to another one meanwhile.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !ownedAndClosedToOthers(st) || st.st_nlink != 1 || st.st_size > kMaxRequestBytes)
        return Request::Refused;
    // One byte above the limit: a file that grew past it after fstat() yields 65537 bytes and is
    // refused, while 65536 pass. text may then hold part of the file, so it counts only with
    // Taken.
    text.resize(qsizetype(kMaxRequestBytes) + 1);
    qsizetype total = 0;
    for (ssize_t got = 1; got > 0 && total < text.size(); total += got) {
        got = ::read(file.fd, text.data() + total, size_t(text.size() - total));
        if (got < 0)
            return Request::Refused;
    }
    if (total > kMaxRequestBytes)
        return Request::Refused;
    text.truncate(total);
    return Request::Taken;
}

bool PlugInExchangeFiles::writeAnswer(const std::function<bool(QIODevice&)>& write) {
    if (m_folder < 0)
        return false;
    QTemporaryFile temporary(m_path + QStringLiteral("/.PLR.dat.XXXXXX"));
    const bool opened = temporary.open();
    // Flushed before the rename, so that the answer is complete when it takes its name. A false
    // from write without a file error is not logged here.
    if (!opened || !write(temporary) || !temporary.flush()) {
        if (!opened || temporary.error() != QFileDevice::NoError)
            qCWarning(lcPlugins) << "the plug-in answer could not be written:"
                                 << temporary.errorString();
        return false;
    }
    const QByteArray name = QFile::encodeName(temporary.fileName().section(QLatin1Char('/'), -1));
    if (::renameat(m_folder, name.constData(), m_folder, kAnswer) != 0) {
        qCWarning(lcPlugins) << "the plug-in answer could not be put in place:" << strerror(errno);
        return false;
    }
    // The rename has used up the temporary name; on the earlier returns the destructor removes the
    // file.
    temporary.setAutoRemove(false);
    return true;
}
