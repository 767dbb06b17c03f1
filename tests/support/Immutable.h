#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// While it lives, the file or folder is immutable (`chattr +i`): nothing may write, rename or
// remove it, nor anything in it, the super-user included. `active()` is false where the file
// system or the rights do not allow the flag.
class Immutable {
public:
    explicit Immutable(const QString& path) : m_path(path) { m_active = set(m_path, true); }
    ~Immutable() { lift(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool active() const { return m_active; }
    // Writes are allowed again before the object goes.
    void lift() {
        if (m_active)
            set(m_path, false);
        m_active = false;
    }

    static bool set(const QString& path, bool on) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

private:
    QString m_path;
    bool m_active = false;
};
