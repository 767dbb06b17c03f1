#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The list of a set's files with each one's size and checksum, and its own. A new set puts its
// list into the folder before its first file replaces one of the old set, so that a set whose
// replacement was cut off (old and new files mixed, or files missing) no longer matches its list
// and is refused; a list changed after the backup no longer matches its own checksum and is
// refused as such. A folder without a list holds a set of an earlier version, read as it stands,
// unless it holds a file that only sets with a list carry: then the list is missing, and the set
// is refused as incomplete, as its files cannot be checked.
class BackupManifest {
public:
    // The list's name in the backup folder.
    static const QString kName;

    void add(const QString& name, qint64 size, const QByteArray& checksum);
    // Writes the list to path, readable by its owner only. Raises BackupError.
    void write(const QString& path) const;

    // Why the set in folder (ending with "/") is not whole or not as written, or its list cannot
    // check it, as a German sentence naming the file; empty when every file matches the list,
    // or when the folder holds a set of an earlier version without a list.
    static QString problemOf(const QString& folder);
    // Whether the list in folder (ending with "/") names the file; false without a list or with
    // one that cannot be read.
    static bool names(const QString& folder, const QString& name);
    // Why a set is refused that lacks what ("die Datei „Projects.csv“"): whether it was deleted
    // or never got there cannot be told.
    static QString missing(const QString& what);

private:
    struct Entry {
        QString name;
        qint64 size = 0;
        QByteArray checksum;
    };
    QList<Entry> m_entries;
};
