#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

// While it lives, the folder is a file system of its own of the given size in memory, so that it
// runs full as a disk does. Mounting needs the right to mount (the super-user in a container);
// `active()` is false where it is missing.
class FullFolder {
public:
    FullFolder(const QString& folder, int kilobytes) : m_folder(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        m_mounted = ::mount("kvht-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData()) == 0;
    }
    ~FullFolder() {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool active() const { return m_mounted; }

    // Takes every byte the file system has left, into one file of the folder.
    void fill() const {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        while (filler.write(QByteArray(4096, 'x')) > 0) {
        }
        while (filler.write("x", 1) > 0) {
        }
    }
    // Takes every byte the file system has left but room (a multiple of its 4096-byte pages), so
    // that a write of more stops part way.
    void fillLeaving(qint64 room) const {
        fill();
        QFile filler(fillerPath());
        filler.resize(filler.size() - room);
    }
    // Gives the room back.
    void free() const { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return QFile::decodeName(m_folder) + QStringLiteral("/.Füllung"); }

    QByteArray m_folder;
    bool m_mounted = false;
};
