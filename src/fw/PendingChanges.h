#pragma once

#include "fw/Change.h"
#include "fw/UnwrittenChanges.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace fw {

// Keeps the changes that wait in memory, while the database file takes no writes, in a file of
// their own, encrypted with the database's key: a crash then loses only what came after the last
// time they were kept. The file lies beside the database when its folder takes it, else in the
// program's data folder, else in the user's runtime folder; it names the database's last commit
// that reached the file (its origin), and the next start writes the changes into that commit
// alone: into a database that stands at the origin's state (see CommitState), or, where the
// database does not tell its state, one that holds what the origin held (see ContentDigest).
// Files of the first versions name the origin by its bytes only.
class PendingChanges {
public:
    // The last commit that reached the database file.
    struct Origin {
        QByteArray bytes;   // as originOf gives them
        QByteArray state;   // as CommitState tells it; empty where the database does not
        QByteArray content; // what it holds, read only where its state is unknown; empty where it
                            // could not be read
    };

    PendingChanges() = default;
    ~PendingChanges();
    PendingChanges(const PendingChanges&) = delete;
    PendingChanges& operator=(const PendingChanges&) = delete;

    // The last commit of a database file as its bytes show it: every commit writes the first
    // page anew (the cipher with a fresh IV), and a rollback restores it byte for byte.
    static QByteArray originOf(const QString& databaseFile);
    // The folders the file may lie in, in the order they are tried.
    static QStringList folders(const QString& databaseFile);
    // The paths the file may have, one in each of those folders, in their order.
    static QStringList paths(const QString& databaseFile);
    // Whether the file lies in the user's runtime folder, which is emptied at logout.
    static bool lastsUntilLogout(const QString& path);

    // Keeps setup (the statements that make the scratch tables as they were at the last commit)
    // and changes: the first call after discard() makes a new file, later ones add the changes
    // that came since. False, logged, when no folder takes them.
    bool keep(const QString& databaseFile, const QString& key, const Origin& origin,
              const QList<Change>& setup, const QList<Change>& changes);
    // Removes the file: its changes reached the database or were given up.
    void discard();
    // Lets the file go without removing it: the next start writes its changes.
    void leave();
    QString path() const { return m_path; }

    // The changes a run that ended without writing them kept for the database file, when they
    // belong to its present last commit (stateNow and contentNow: its state and what it holds,
    // each asked only where a file needs it), with the file that holds them (to be removed once
    // they are written). An earlier file of the same run, which the last one holds whole, is
    // removed. Files that belong to another state of the database, or that do not open with the
    // key, are set aside and added to unwritten.
    static QList<Change> kept(const QString& databaseFile, const QString& key,
                              const std::function<QByteArray()>& stateNow,
                              const std::function<QByteArray()>& contentNow, QString& path,
                              QList<UnwrittenChanges>& unwritten);
    // Moves the file unwritten.file out of the way of later keeping, beside the database as
    // "<database> nicht gespeichert <date> <time>.kvhtpending" (else under that name beside
    // itself), synced to the disk, and notes its times and where it lies now. Where it cannot
    // be moved, it stays as it is.
    static void setAside(const QString& databaseFile, UnwrittenChanges& unwritten);
    static void remove(const QString& path);

private:
    bool append(const QList<Change>& changes);
    bool create(const QString& path, const QString& key, const Origin& origin,
                const QList<Change>& setup);
    void close();

    sqlite3* m_file = nullptr;
    QString m_path;
    qsizetype m_written = 0; // of the changes given to keep()
};

} // namespace fw
