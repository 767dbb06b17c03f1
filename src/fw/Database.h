#pragma once

#include "fw/FileChanges.h"
#include "fw/PendingChanges.h"
#include "fw/RecordSet.h"
#include "fw/StatementCache.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

class DatabaseError;
class Row;

// The SQLCipher connection. Like the framework's database class it keeps a transaction open
// between commits: every change waits in it until commit(). A text holds exactly one statement;
// values always enter it as bound parameters ("?" in the SQL text), as many as it has, a
// QByteArray as a blob. A refused statement throws DatabaseError. Each text is prepared once and
// its statement used again while the connection stays open.
//
// When the file stops taking writes (a full disk, no write access, another program's lock held
// past kLockWaitMs), the engine drops the open transaction. The connection then goes on in a copy
// of the database in memory that holds the last commit and every change since, so that nothing the
// program did is lost and the failed statement runs there; WriteProblems tells the user. Every
// commit tries to write the changes into the file again, and the first that succeeds returns to the
// file. Until then each commit also keeps the changes in a file of their own (PendingChanges),
// which the next start writes into the database after a crash.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The key every database file is encrypted with: the setting KVHT_DB_KEY, else the built-in
    // key.
    static QString defaultKey();

    QString databaseFile;
    QString encryptionKey = defaultKey();

    // Creates the file (and connects to it); false when it cannot be created.
    bool createDatabaseFile();
    // Opens an existing file; false when it is missing, not a database or the key is wrong.
    bool connect();
    void close();
    bool isConnected() const { return m_db != nullptr; }
    // Writes the changes that a run which ended without writing them kept for this file's last
    // commit, and commits them. Returns what was kept and not written: files kept for another
    // state of the database or under another key, and changes the database refused, each set
    // aside with its file, which the user is to hear of.
    [[nodiscard]] QList<UnwrittenChanges> writeKeptChanges();

    void execute(const QString& sql, const QVariantList& params = {});
    RecordSet select(const QString& sql, const QVariantList& params = {});
    // Hands each row of the query to onRow as it is read, keeping none: for a long selection
    // read once from start to end. What onRow throws ends the query and goes on to the caller.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const Row&)>& onRow);
    // The first column of the first row, or an invalid QVariant when the query yields no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    bool tableExists(const QString& table);

    // How long a connection waits for the lock of another connection or program (a tool that
    // reads the file now and then) before its statement fails with "busy": as long as a user
    // waits for a click to take effect. A commit that still meets the lock keeps its changes in
    // memory as for a file that takes no writes.
    static constexpr int kLockWaitMs = 5000;
    // How long a statement waits for another connection's lock before it fails with "busy".
    void setBusyTimeout(int milliseconds);

    // Copies the committed state of the encrypted file source to target (created or replaced,
    // same key) page by page, through connections of its own that wait up to busyMs for a lock,
    // and compacts the copy where compactWhenWorthIt() would. The copy is consistent while other
    // connections go on writing, and holds the original's read lock for one short step at a
    // time: their commits never wait for the whole copy. Throws DatabaseError.
    static void copyFile(const QString& source, const QString& target, const QString& key,
                         int busyMs);

    // What a look into an existing file finds, through a connection of its own that waits up to
    // busyMs for another process's lock; a journal left by a killed program is rolled back first.
    enum class FileState {
        Tables,     // a database with tables, free to write
        NoTables,   // empty: 0 bytes, or a creation that was cut off
        Locked,     // another process holds it locked or is writing to it
        Unreadable, // not a database, or another key
    };
    static FileState inspectFile(const QString& file, const QString& key, int busyMs);

    // Compacts the file (VACUUM, which commits the open transaction) when at least a tenth of its
    // pages are free: a compaction rewrites the whole file, which pays only where it frees a
    // noticeable share. True when it compacted.
    bool compactWhenWorthIt();

    // Ends the open transaction and begins the next one. While the changes wait in memory and the
    // file still takes no writes, they go on waiting.
    void commit();
    // Begins a change of many rows that stands or falls as a whole (a restore, an import) and
    // lasts until the next commit() or rollback(): what came before is committed first, and the
    // change's statements are not kept one by one for a replay in memory. When the file takes no
    // writes during it, the change is given up: the connection goes on in memory from the state
    // before it until the change is rolled back, and the failed statement or commit throws
    // DatabaseError. The caller tells the user why; WriteProblems is not told, as nothing waits
    // to be written.
    // While changes wait in memory (also when the commit before it could not write them), it
    // does not begin and throws DatabaseError with the result code of the write the file
    // refused; the changes go on waiting.
    void beginBulkChange();
    bool inBulkChange() const { return m_bulk; }
    void rollback();
    bool inTransaction() const;
    // Whether the transaction has changed the database file: rows of its tables (not scratch
    // tables alone) or its schema, and not only what a rollback to a savepoint took back.
    bool changedSinceCommit() const { return m_fileChanges.any(); }
    // The statements that changed the database since the last commit that reached the file, with
    // their values; a bulk change's are not among them.
    const QList<Change>& changesSinceCommit() const { return m_changes; }
    // True while changes wait in memory because the file could not be written.
    bool keepsChangesInMemory() const { return m_lastCommit != nullptr; }
    // The changes waiting in memory are not given up when the connection closes: their file
    // stays for the next start, which writes them.
    void keepChangesForNextStart() { m_keepForNextStart = true; }
    // The file that keeps the changes waiting in memory since the last commit; empty when no
    // folder took them.
    QString keptChangesFile() const { return m_pending.path(); }
    // The rows the last finished INSERT, UPDATE or DELETE changed, without those of its triggers.
    int changes() const;

    sqlite3* handle() const { return m_db; }

private:
    bool open(int flags);
    void begin();
    void exec(const QString& sql);
    RecordSet run(const QString& sql, const QVariantList& params);
    void forEachRun(const QString& sql, const QVariantList& params,
                    const std::function<void(const Row&)>& onRow);
    // The statement of sql, from the cache or prepared and stored there; its stmt is nullptr when
    // the text holds no statement.
    StatementCache::Prepared prepared(const QString& sql);
    void bind(sqlite3_stmt* stmt, const QVariantList& params) const;
    void remember(const StatementCache::Prepared& statement, const QString& sql,
                  const QVariantList& params);
    [[noreturn]] void fail(int code) const;

    // After a statement failed because the file takes no writes: goes on in memory; false when
    // the failure has another cause or the copy could not be made.
    bool keepInMemory(const DatabaseError& error);
    // After a failed statement: true when it runs again, in memory. A bulk change is given up
    // instead, and its statement fails.
    bool retryInMemory(const DatabaseError& error);
    // A new connection to the file at its last commit, with the scratch tables (temp) as they
    // were then. Throws DatabaseError.
    sqlite3* reopenFile() const;
    // Writes the changes waiting in memory into the file; on success the file is used again.
    void writeBack();
    // Uses file from now on; the copy in memory and the changes are given up.
    void useFile(sqlite3* file);
    void replayOn(sqlite3* db) const;
    // Keeps the changes waiting in memory in their file.
    void keepPending();
    // A copy in memory of the file's last commit, its scratch tables those of m_lastCommit; the
    // origin of the kept changes is taken from it. Throws DatabaseError.
    sqlite3* lastCommitInMemory(int pageSize, int busyMs);
    // Back to the last commit: in the file when it opens, else in a new copy in memory.
    void giveUpChanges();

    sqlite3* m_db = nullptr; // the connection in use: the file's, or the copy in memory
    StatementCache m_statements;
    // The statements that changed the database since the last commit that reached the file.
    QList<Change> m_changes;
    PendingChanges m_pending;
    // The last commit that reached the file, while changes wait.
    PendingChanges::Origin m_origin;
    // While the changes wait in memory: the scratch tables as at the last commit that reached
    // the file, which the changes are written on again.
    sqlite3* m_lastCommit = nullptr;
    bool m_bulk = false;
    FileChanges m_fileChanges;
    // SQLite's result code of the last write the file refused.
    int m_refusedWrite = 0;
    bool m_keepForNextStart = false;
};

} // namespace fw
