#pragma once

#include <QString>

// A lock on a database folder (flock on the folder itself) that tells programs apart, not the
// parts of one program: a running program holds its database folder shared for as long as it
// runs; a move into a folder and the settling of what a move left there need it to themselves.
// Every hold of one program on the same folder goes through one lock of that program, so that
// its own shared hold never keeps it from holding the folder alone. Released when the object goes.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Holds the folder shared; waits while another program holds it alone (a move into it).
    void share();
    // Holds the folder alone, without waiting; false when another program holds it. Where the
    // folder cannot be locked at all (a file system without locks) it counts as held: there is
    // nothing to protect it with.
    bool tryExclusive();

private:
    enum class Mode { None, Shared, Exclusive };
    void setMode(Mode mode);

    QString m_key;
    Mode m_mode = Mode::None;
};
