#pragma once

#include <QFileDevice>
#include <QString>
#include <functional>
#include <memory>

namespace fw {

// Every file the program writes is replaced whole or not at all: the new bytes go into a file
// beside the target, every write, the flush and the sync to the disk are checked, and only then
// does the new file take the target's name. A full disk, a folder without write access or a
// killed program leave the earlier file byte for byte as it was.
class SafeFile {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Writes bytes as the whole file; false with reason (German) when the earlier file stayed.
    static bool write(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                      QFileDevice::Permissions permissions = {});

    bool open();
    // The device a streaming writer writes into, open after open().
    QFileDevice& device();
    // Puts the new file in place once every byte is on the disk, with the permissions when given.
    bool commit(QFileDevice::Permissions permissions = {});
    // Drops the new file; the earlier one stays.
    void cancel();
    // Writes what the open file holds to the disk; false when the disk refused it (errno says
    // why). A file that takes its name by a rename needs this first: else a power cut can leave
    // the name on an empty file.
    static bool syncFile(QFileDevice& file);
    // Writes the folder's entries (a rename in it, a new file) to the disk; a failure is logged.
    static void syncFolder(const QString& folder);
    // From now on tells watcher the path of every file and folder synced (for tests); an empty
    // watcher ends it.
    static void watchSyncs(std::function<void(const QString&)> watcher);

    // Drops the new file after a write into device() failed; false, and reason says why.
    bool abandon() { return fail(); }

    QString fileName() const;
    // Why open() or commit() failed, in German, e.g. "Die Datei lässt sich nicht schreiben (Kein
    // freier Speicherplatz auf dem Gerät vorhanden)".
    const QString& reason() const { return m_reason; }

private:
    class Device;

    bool fail();

    std::unique_ptr<Device> m_file;
    QString m_reason;
};

} // namespace fw
