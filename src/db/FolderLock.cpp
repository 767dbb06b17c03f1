#include "db/FolderLock.h"

#include "db/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The lock one program holds on a folder, and how many of its holds want it shared or alone.
struct ProgramLock {
    int handle = -1;
    int shared = 0;
    int exclusive = 0;
    int operation = LOCK_UN; // what the folder is locked with now
};

// By folder; a map keeps each entry in place while others come and go.
std::map<QString, ProgramLock>& programLocks() {
    static std::map<QString, ProgramLock> locks;
    return locks;
}

QString keyOf(const QString& folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// flock, taken again where a signal broke the wait; errno as flock left it.
int lockWith(int handle, int operation) {
    int result = 0;
    do {
        result = ::flock(handle, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Locks the folder as the program's holds want it. False only when another program holds it so
// that the wanted lock cannot be had without waiting (nonBlocking).
bool apply(const QString& key, ProgramLock& lock, bool nonBlocking) {
    const int wanted = lock.exclusive > 0 ? LOCK_EX : lock.shared > 0 ? LOCK_SH : LOCK_UN;
    if (wanted == lock.operation || lock.handle < 0)
        return true;
    if (lockWith(lock.handle, wanted | (nonBlocking ? LOCK_NB : 0)) == 0) {
        lock.operation = wanted;
        return true;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        // A lock that fails to change may have given up the one held before.
        if (lock.operation == LOCK_SH && lockWith(lock.handle, LOCK_SH) != 0)
            lock.operation = LOCK_UN;
        return false;
    }
    qCWarning(lcDb) << "the folder cannot be locked:" << key << std::strerror(error);
    return true;
}

} // namespace

FolderLock::FolderLock(const QString& folder) : m_key(keyOf(folder)) {
    ProgramLock& lock = programLocks()[m_key];
    if (lock.handle >= 0)
        return;
    lock.handle = ::open(QFile::encodeName(m_key).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.handle < 0)
        qCWarning(lcDb) << "the folder cannot be opened to lock it:" << m_key
                        << std::strerror(errno);
}

FolderLock::~FolderLock() {
    setMode(Mode::None);
    ProgramLock& lock = programLocks()[m_key];
    if (lock.shared > 0 || lock.exclusive > 0) {
        apply(m_key, lock, false);
        return;
    }
    if (lock.handle >= 0)
        ::close(lock.handle); // gives the lock up
    programLocks().erase(m_key);
}

void FolderLock::share() {
    setMode(Mode::Shared);
    apply(m_key, programLocks()[m_key], false);
}

bool FolderLock::tryExclusive() {
    const Mode before = m_mode;
    setMode(Mode::Exclusive);
    ProgramLock& lock = programLocks()[m_key];
    if (apply(m_key, lock, true))
        return true;
    setMode(before);
    apply(m_key, lock, false);
    return false;
}

void FolderLock::setMode(Mode mode) {
    ProgramLock& lock = programLocks()[m_key];
    lock.shared -= m_mode == Mode::Shared;
    lock.exclusive -= m_mode == Mode::Exclusive;
    m_mode = mode;
    lock.shared += m_mode == Mode::Shared;
    lock.exclusive += m_mode == Mode::Exclusive;
}
