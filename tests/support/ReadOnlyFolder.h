#pragma once

#include "support/Immutable.h"

#include <QFile>
#include <QString>

// While it lives, nothing can be created, renamed or removed in the folder: its write permission
// is taken away and, where that does not bind (the super-user), the folder is made immutable.
// `active()` is false when the file system allows neither.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (!writable())
            return;
        m_immutable = setImmutable(true);
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return !writable(); }

private:
    bool writable() const {
        QFile probe(m_folder + QStringLiteral("/.probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.remove();
        return true;
    }
    bool setImmutable(bool on) { return Immutable::set(m_folder, on); }

    QString m_folder;
    bool m_immutable = false;
};
