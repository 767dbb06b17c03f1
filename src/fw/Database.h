#pragma once

#include "fw/RecordSet.h"
#include "fw/StatementCache.h"

#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

class Row;

// The SQLCipher connection. Like the framework's database class it keeps a transaction open
// between commits: every change waits in it until commit(). A text holds exactly one statement;
// values always enter it as bound parameters ("?" in the SQL text), as many as it has, a
// QByteArray as a blob. A refused statement throws DatabaseError. Each text is prepared once and
// its statement used again while the connection stays open.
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

    void execute(const QString& sql, const QVariantList& params = {});
    RecordSet select(const QString& sql, const QVariantList& params = {});
    // Hands each row of the query to onRow as it is read, keeping none: for a long selection
    // read once from start to end. What onRow throws ends the query and goes on to the caller.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const Row&)>& onRow);
    // The first column of the first row, or an invalid QVariant when the query yields no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    bool tableExists(const QString& table);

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

    // Ends the open transaction and begins the next one.
    void commit();
    void rollback();
    bool inTransaction() const;
    // The rows the last finished INSERT, UPDATE or DELETE changed, without those of its triggers.
    int changes() const;

    sqlite3* handle() const { return m_db; }

private:
    bool open(int flags);
    void begin();
    void exec(const QString& sql);
    // The statement of sql, from the cache or prepared and stored there; nullptr when the text
    // holds no statement.
    sqlite3_stmt* prepared(const QString& sql);
    void bind(sqlite3_stmt* stmt, const QVariantList& params) const;
    [[noreturn]] void fail(int code) const;

    sqlite3* m_db = nullptr;
    StatementCache m_statements;
};

} // namespace fw
