#pragma once

#include <QProcess>
#include <QString>

// Another running program in a database folder, as a lock meets it: a process of its own that
// holds the folder shared (flock) until the object goes.
class FolderHolder {
public:
    explicit FolderHolder(const QString& folder);
    ~FolderHolder();
    FolderHolder(const FolderHolder&) = delete;
    FolderHolder& operator=(const FolderHolder&) = delete;

    // Whether the process holds the folder.
    bool holds() const { return m_holds; }

    // Whether another program could lock the folder so now ("--shared", "--exclusive"), without
    // waiting.
    static bool anotherCouldLock(const QString& folder, const char* mode);

private:
    QProcess m_process;
    bool m_holds = false;
};
