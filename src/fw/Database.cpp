#include "fw/Database.h"

#include "fw/BufferedWrites.h"
#include "fw/CommitHook.h"
#include "fw/CommitState.h"
#include "fw/ContentDigest.h"
#include "fw/DatabaseError.h"
#include "fw/DatabaseLook.h"
#include "fw/DurableCommits.h"
#include "fw/FileChanges.h"
#include "fw/JournalState.h"
#include "fw/Log.h"
#include "fw/Row.h"
#include "fw/WriteProblems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <utility>

namespace fw {
namespace {

// Finalizes a prepared statement when it leaves scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Ends one use of a kept statement, also by an exception: the next use starts reset and with no
// values bound.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Holds the connection's lock while a row is read: each call to the statement takes it again,
// and taken again by the thread that holds it, it is only counted up and down.
struct HeldConnection {
    sqlite3_mutex* lock;
    explicit HeldConnection(sqlite3* db) : lock(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(lock); }
    ~HeldConnection() { sqlite3_mutex_leave(lock); }
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;
};

CommitHook& commitHook() {
    static CommitHook hook;
    return hook;
}

int bindOne(sqlite3_stmt* stmt, int pos, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(stmt, pos);
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, pos, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, pos, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, pos, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(stmt, pos, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

[[noreturn]] void failOn(sqlite3* db, int code) {
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db))
                           : QStringLiteral("keine Verbindung zur Datenbank");
    throw DatabaseError(msg, code);
}

void bindValues(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw DatabaseError(QStringLiteral("%1 values bound to a statement with %2 parameters")
                                .arg(params.size())
                                .arg(expected),
                            SQLITE_RANGE);
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bindOne(stmt, i + 1, params[i]); rc != SQLITE_OK)
            failOn(db, rc);
}

// What a prepared statement writes into the database file, not only into scratch tables: its
// program opens a write transaction on "main" (the database of index 0), and a change of the
// schema sets that database's cookie. Where the program cannot be read, it counts as a change.
StatementCache::Writes writesOf(sqlite3* db, sqlite3_stmt* stmt) {
    using Writes = StatementCache::Writes;
    if (sqlite3_stmt_readonly(stmt))
        return Writes::Nothing;
    Statement program;
    const QByteArray explain = QByteArray("EXPLAIN ") + sqlite3_sql(stmt);
    if (sqlite3_prepare_v2(db, explain.constData(), -1, &program.stmt, nullptr) != SQLITE_OK)
        return Writes::Rows;
    Writes writes = Writes::Nothing;
    while (sqlite3_step(program.stmt) == SQLITE_ROW) {
        const auto* opcode = reinterpret_cast<const char*>(sqlite3_column_text(program.stmt, 1));
        const bool onMain = sqlite3_column_int(program.stmt, 2) == 0;
        if (onMain && qstrcmp(opcode, "SetCookie") == 0)
            return Writes::Schema;
        if (onMain && qstrcmp(opcode, "Transaction") == 0 && sqlite3_column_int(program.stmt, 3))
            writes = Writes::Rows;
    }
    return writes;
}

// Runs the bound statement of db to its end and keeps every row it yields.
RecordSet allRows(sqlite3* db, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // Columns are read after the first step: a statement kept from before a change of its
    // tables is prepared again by that step.
    const int cols = sqlite3_column_count(stmt);
    QStringList names;
    for (int c = 0; c < cols; ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    QVector<QVector<QVariant>> rows;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        const Row current(stmt);
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c)
            row[c] = current.value(c + 1);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        failOn(db, rc);
    return RecordSet(std::move(names), std::move(rows));
}

// Savepoints are part of the changes: run again in their order, they leave the same savepoints
// open and undo the same statements.
bool isSavepointCommand(const QString& sql) {
    const QString text = sql.trimmed();
    return text.startsWith(QLatin1String("SAVEPOINT"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("RELEASE"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("ROLLBACK TO"), Qt::CaseInsensitive);
}

// What follows the first statement of a text: only blanks, semicolons and comments may.
bool onlyStatementEnd(const char* tail) {
    QByteArray rest(tail);
    while (true) {
        rest = rest.trimmed();
        if (rest.startsWith(';')) {
            rest.remove(0, 1);
        } else if (rest.startsWith("--")) {
            const qsizetype end = rest.indexOf('\n');
            rest = end < 0 ? QByteArray() : rest.mid(end + 1);
        } else if (rest.startsWith("/*")) {
            const qsizetype end = rest.indexOf("*/");
            rest = end < 0 ? QByteArray() : rest.mid(end + 2);
        } else {
            return rest.isEmpty();
        }
    }
}

// New files keep their data in pages of 4 KB: the cipher pays a fixed price for every page it
// writes (a fresh IV, a key schedule, a MAC), so a change of thousands of bookings costs far less
// than with the 1 KB pages of files written before, which open and stay as they are.
constexpr int kPageSize = 4096;
constexpr int kOlderPageSize = 1024;

// The page sizes a file may have, in the order to try them. A file whose size is no multiple of
// 4 KB has the smaller pages. With a journal beside it the smaller size comes first: rolling the
// journal back under the larger size would let the cipher work past the end of a smaller page.
QList<int> pageSizesOf(const QString& file) {
    if (QFileInfo(file).size() % kPageSize != 0)
        return {kOlderPageSize};
    if (QFileInfo(file + QStringLiteral("-journal")).size() > 0)
        return {kOlderPageSize, kPageSize};
    return {kPageSize, kOlderPageSize};
}

// Opens file, encrypted with key (none when empty), with the first page size under which its
// first page reads; pageSizes empty: the sizes the file may have. Throws DatabaseError with
// SQLite's message and code when none reads it: another key, no database, a lock held too long.
sqlite3* openEncrypted(const QString& file, int flags, const QByteArray& key, int busyMs,
                       QList<int> pageSizes = {}) {
    InstallBufferedWrites();
    if (key.isEmpty())
        pageSizes = {0};
    else if (pageSizes.isEmpty())
        pageSizes = pageSizesOf(file);
    const QByteArray path = file.toUtf8();
    QString message = QStringLiteral("Datenbank nicht lesbar");
    int code = SQLITE_CANTOPEN;
    for (const int pageSize : pageSizes) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK && !key.isEmpty())
            rc = sqlite3_key(db, key.constData(), int(key.size()));
        if (rc == SQLITE_OK)
            sqlite3_busy_timeout(db, busyMs);
        if (rc == SQLITE_OK && pageSize > 0) {
            const QByteArray size = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
            rc = sqlite3_exec(db, size.constData(), nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            rc = MakeCommitsDurable(db);
        // Another key, another page size or no database at all shows at the first read.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return db;
        if (db) {
            message = QString::fromUtf8(sqlite3_errmsg(db));
            code = sqlite3_errcode(db);
        }
        sqlite3_close_v2(db);
        if (code != SQLITE_NOTADB)
            break;
    }
    throw DatabaseError(message, code);
}

// A connection closed when it leaves scope, unless released.
struct OwnedConnection {
    sqlite3* db = nullptr;
    ~OwnedConnection() { sqlite3_close_v2(db); }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

// Copies the database name of from into that of to in one step, which holds the read lock for
// the whole copy: the copy is consistent.
void copyDatabase(sqlite3* to, sqlite3* from, const char* name) {
    sqlite3_backup* backup = sqlite3_backup_init(to, name, from, name);
    if (!backup)
        failOn(to, sqlite3_errcode(to));
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        failOn(to, rc);
}

// The number a pragma gives, or 0 when it gives none.
qint64 pragmaNumber(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    qint64 value = 0;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

int busyTimeoutOf(sqlite3* db) {
    return int(pragmaNumber(db, "PRAGMA busy_timeout"));
}

int pageSizeOf(sqlite3* db) {
    return int(pragmaNumber(db, "PRAGMA page_size"));
}

// A connection of a file copy, closed when it leaves scope.
struct CopyConnection {
    sqlite3* db = nullptr;

    CopyConnection(const QString& file, int flags, const QString& key, int busyMs,
                   const QList<int>& pageSizes = {})
        : db(openEncrypted(file, flags, key.toUtf8(), busyMs, pageSizes)) {}
    ~CopyConnection() { sqlite3_close_v2(db); }
    CopyConnection(const CopyConnection&) = delete;
    CopyConnection& operator=(const CopyConnection&) = delete;

    [[noreturn]] void fail() const {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    }

    int pageSize() const {
        const int size = pageSizeOf(db);
        if (size <= 0)
            fail();
        return size;
    }
};

// An empty database in memory whose pages take the copy of a file with pages of pageSize.
sqlite3* openMemory(const QByteArray& key, int pageSize) {
    sqlite3* memory = openEncrypted(QStringLiteral(":memory:"),
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key, 0, {pageSize});
    if (key.isEmpty())
        sqlite3_exec(memory,
                     QByteArray("PRAGMA page_size = " + QByteArray::number(pageSize)).constData(),
                     nullptr, nullptr, nullptr);
    return memory;
}

// A compaction rewrites the whole file: it pays only where the free pages are a noticeable share.
constexpr int kFreePercentWorthCompacting = 10;

// The copy holds the original's read lock only while it copies one step of pages (about 1 MB):
// a commit of another connection waits for one step, never for the whole copy.
constexpr int kPagesPerStep = 256;
// Each commit of another connection begins the copy anew, so that it never mixes two states; a
// copy begun anew this often gives up, and the older copy stays.
constexpr int kMostRestarts = 20;

bool worthCompacting(sqlite3* db) {
    const qint64 pages = pragmaNumber(db, "PRAGMA page_count");
    const qint64 free = pragmaNumber(db, "PRAGMA freelist_count");
    return pages > 0 && free * 100 >= pages * kFreePercentWorthCompacting;
}

// Copies the pages of from into to step by step; throws when the copy failed or kept beginning
// anew.
void copyPages(const CopyConnection& from, const CopyConnection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        to.fail();
    int rc = SQLITE_OK;
    int restarts = 0;
    int remaining = -1;
    while (rc == SQLITE_OK && restarts <= kMostRestarts) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int left = sqlite3_backup_remaining(backup);
        if (remaining >= 0 && left > remaining)
            ++restarts;
        remaining = left;
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_OK)
        throw DatabaseError(QStringLiteral("Kopie immer wieder neu begonnen: die Datenbank "
                                           "wurde während der Kopie zu oft geändert"),
                            SQLITE_BUSY);
    if (rc != SQLITE_DONE)
        to.fail();
}

// A folder of its own for a copy of the database, readable by the user alone: in the temporary
// folder, else where the kept changes may lie (TMPDIR may take no writes either). Invalid when
// none takes it.
std::unique_ptr<QTemporaryDir> scratchFolder(const QString& databaseFile) {
    auto folder = std::make_unique<QTemporaryDir>();
    const QStringList others = PendingChanges::folders(databaseFile);
    for (qsizetype i = 0; !folder->isValid() && i < others.size(); ++i) {
        qCInfo(lcFw) << "no scratch folder:" << folder->errorString() << "- next try in"
                     << others[i];
        QDir().mkpath(others[i]);
        folder = std::make_unique<QTemporaryDir>(QDir(others[i]).filePath("kvht-XXXXXX"));
    }
    return folder;
}

// A connection to the last commit of file. Where a commit failed halfway, the journal beside the
// file undoes it when the next connection opens it; while the file or its folder takes no writes
// that cannot happen in place, and happens instead in a copy of both in scratch. opened: the file
// that the connection holds.
sqlite3* openLastCommit(const QString& file, const QByteArray& key, int busyMs,
                        std::unique_ptr<QTemporaryDir>& scratch, QString& opened) {
    const QString journal = file + QStringLiteral("-journal");
    opened = file;
    try {
        return openEncrypted(file, SQLITE_OPEN_READWRITE, key, busyMs);
    } catch (const DatabaseError& error) {
        if (!WriteProblems::isWriteFailure(error.code()) || !QFileInfo::exists(journal))
            throw;
        qCInfo(lcFw) << "the failed commit is undone in a copy:" << error.what();
    }
    scratch = scratchFolder(file);
    opened = scratch->filePath(QFileInfo(file).fileName());
    const auto copied = [](const QString& from, const QString& to) {
        // The copy takes the original's modes, which may forbid the rollback.
        return QFile::copy(from, to) &&
               QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    };
    if (!scratch->isValid() || !copied(file, opened) ||
        !copied(journal, opened + QStringLiteral("-journal")))
        throw DatabaseError(QStringLiteral("keine Kopie der Datenbank möglich"), SQLITE_CANTOPEN);
    return openEncrypted(opened, SQLITE_OPEN_READWRITE, key, busyMs);
}

// The statements that make the scratch tables of db as they are: a new connection runs them
// before the changes that were made on top of them.
QList<Change> scratchTablesOf(sqlite3* db) {
    QList<Change> setup;
    QStringList tables;
    sqlite3_stmt* schema = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, sql FROM sqlite_temp_master WHERE sql IS NOT NULL "
                           "AND type IN ('table', 'index') ORDER BY type = 'index', rowid",
                           -1, &schema, nullptr) != SQLITE_OK)
        failOn(db, sqlite3_errcode(db));
    while (sqlite3_step(schema) == SQLITE_ROW) {
        const Row row(schema);
        QString sql = row.value(3).toString();
        if (row.value(1).toString() == QLatin1String("table")) {
            tables << row.value(2).toString();
            sql = QStringLiteral("CREATE TEMP") + sql.mid(6);
        }
        setup.append({sql, {}});
    }
    sqlite3_finalize(schema);
    for (const QString& table : tables) {
        const QString name =
            QStringLiteral("temp.\"%1\"")
                .arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        Statement rows;
        const QByteArray select = (QStringLiteral("SELECT * FROM ") + name).toUtf8();
        if (sqlite3_prepare_v2(db, select.constData(), -1, &rows.stmt, nullptr) != SQLITE_OK)
            failOn(db, sqlite3_errcode(db));
        const int columns = sqlite3_column_count(rows.stmt);
        QStringList marks;
        for (int c = 0; c < columns; ++c)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                   .arg(name, marks.join(QStringLiteral(", ")));
        while (sqlite3_step(rows.stmt) == SQLITE_ROW) {
            const Row row(rows.stmt);
            QVariantList values;
            for (int c = 1; c <= columns; ++c)
                values << row.value(c);
            setup.append({insert, values});
        }
    }
    return setup;
}

RecordSet selectOn(sqlite3* db, const QString& sql, const QVariantList& params = {}) {
    Statement statement;
    const QByteArray utf8 = sql.toUtf8();
    if (const int rc =
            sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement.stmt, nullptr);
        rc != SQLITE_OK)
        failOn(db, rc);
    bindValues(db, statement.stmt, params);
    return allRows(db, statement.stmt);
}

// The state that the last commit of db left, as CommitState tells it; empty where it does not.
QByteArray stateOf(sqlite3* db) {
    return CommitState::of([db](const QString& sql) { return selectOn(db, sql); });
}

// What the database of db holds; empty, logged, where it cannot be read: kept changes are then
// written into no state.
QByteArray contentOf(sqlite3* db) {
    try {
        return ContentDigest(db);
    } catch (const DatabaseError& error) {
        qCWarning(lcFw) << "what the database holds could not be read:" << error.what();
        return {};
    }
}

bool isVacuum(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("VACUUM"), Qt::CaseInsensitive);
}

} // namespace

Database::~Database() {
    close();
}

QString Database::defaultKey() {
    const QByteArray fromEnv = qgetenv("KVHT_DB_KEY");
    return fromEnv.isEmpty() ? QStringLiteral("KVHORA2007!HT2026") : QString::fromUtf8(fromEnv);
}

bool Database::open(int flags) {
    close();
    try {
        m_db = openEncrypted(databaseFile, flags, encryptionKey.toUtf8(), kLockWaitMs);
        // Up to 32 MB of pages stay in memory (SQLite's default is 2 MB): a change of thousands
        // of bookings touches most pages of the log and its indexes, which were otherwise read,
        // decrypted, spilled and encrypted again several times within one transaction.
        exec(QStringLiteral("PRAGMA cache_size = -32768"));
        begin();
    } catch (const DatabaseError& error) {
        qCInfo(lcFw) << "database not opened:" << error.what();
        close();
        return false;
    }
    return true;
}

bool Database::createDatabaseFile() {
    if (databaseFile.isEmpty() || QFileInfo::exists(databaseFile))
        return QFileInfo::exists(databaseFile) && connect();
    if (!open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return false;
    try {
        // SQLCipher writes the encrypted header with the first change.
        exec(QStringLiteral("PRAGMA user_version = 0"));
        commit();
        if (keepsChangesInMemory())
            throw DatabaseError(QStringLiteral("Datei nicht beschreibbar"), SQLITE_CANTOPEN);
    } catch (const DatabaseError&) {
        close();
        return false;
    }
    return true;
}

bool Database::connect() {
    if (!QFileInfo::exists(databaseFile))
        return false;
    return open(SQLITE_OPEN_READWRITE);
}

void Database::close() {
    if (m_lastCommit) {
        if (m_keepForNextStart && !m_pending.path().isEmpty()) {
            qCWarning(lcFw) << "changes that could not be written into" << databaseFile
                            << "stay kept in" << m_pending.path() << "for the next start";
            m_pending.leave();
        } else {
            qCWarning(lcFw) << "changes that could not be written into" << databaseFile
                            << "are lost with the connection";
            m_pending.discard();
        }
        sqlite3_close_v2(std::exchange(m_lastCommit, nullptr));
    }
    m_keepForNextStart = false;
    m_changes.clear();
    m_bulk = false;
    m_fileChanges.clear();
    if (!m_db)
        return;
    // Statements belong to their connection: none outlives it.
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Database::bind(sqlite3_stmt* stmt, const QVariantList& params) const {
    bindValues(m_db, stmt, params);
}

void Database::fail(int code) const {
    failOn(m_db, code);
}

// Only changes inside the open transaction wait for a commit; a statement outside it (the
// compaction, the connection's settings) has taken effect at once.
void Database::remember(const StatementCache::Prepared& statement, const QString& sql,
                        const QVariantList& params) {
    if (!inTransaction() || (sqlite3_stmt_readonly(statement.stmt) && !isSavepointCommand(sql)))
        return;
    m_fileChanges.ran(sql, statement.writes, sqlite3_changes(m_db));
    if (!m_bulk)
        m_changes.append({sql, params});
}

// The connection's own statements (begin, commit, settings) run once, wherever they fail.
void Database::exec(const QString& sql) {
    run(sql, {});
}

void Database::begin() {
    exec(QStringLiteral("BEGIN"));
}

void Database::execute(const QString& sql, const QVariantList& params) {
    if (!isVacuum(sql)) {
        select(sql, params);
        return;
    }
    // VACUUM cannot run inside the open transaction; while the file takes no writes there is
    // nothing to compact.
    commit();
    if (keepsChangesInMemory())
        return;
    exec(QStringLiteral("COMMIT"));
    try {
        exec(sql);
    } catch (const DatabaseError& error) {
        begin();
        // Compacting needs room beside the file and no other program's lock; without them the
        // file stays as it is.
        if (!WriteProblems::isRefusedWrite(error.code()))
            throw;
        qCWarning(lcFw) << "the database file could not be compacted:" << error.what();
        return;
    }
    begin();
}

StatementCache::Prepared Database::prepared(const QString& sql) {
    if (const StatementCache::Prepared found = m_statements.find(sql); found.stmt)
        return found;
    Statement st;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &st.stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    // Only the first statement of a text would run; the rest would be lost without a word.
    if (tail && !onlyStatementEnd(tail))
        throw DatabaseError(QStringLiteral("more than one statement in one text: ") + sql,
                            SQLITE_MISUSE);
    if (!st.stmt)
        return {};
    const StatementCache::Writes writes = writesOf(m_db, st.stmt);
    const StatementCache::Prepared statement{std::exchange(st.stmt, nullptr), writes};
    m_statements.insert(sql, statement);
    return statement;
}

RecordSet Database::select(const QString& sql, const QVariantList& params) {
    try {
        return run(sql, params);
    } catch (const DatabaseError& error) {
        if (!retryInMemory(error))
            throw;
    }
    return run(sql, params);
}

RecordSet Database::run(const QString& sql, const QVariantList& params) {
    if (!m_db)
        fail(SQLITE_MISUSE);
    const StatementCache::Prepared statement = prepared(sql);
    if (!statement.stmt)
        return {};
    StatementUse use{statement.stmt};
    bind(statement.stmt, params);
    RecordSet rows = allRows(m_db, statement.stmt);
    remember(statement, sql, params);
    return rows;
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const Row&)>& onRow) {
    bool handedOn = false;
    const auto counted = [&](const Row& row) {
        handedOn = true;
        onRow(row);
    };
    try {
        forEachRun(sql, params, counted);
        return;
    } catch (const DatabaseError& error) {
        // Rows already handed on cannot be taken back: the query runs again only from its start.
        if (!retryInMemory(error) || handedOn)
            throw;
    }
    forEachRun(sql, params, counted);
}

void Database::forEachRun(const QString& sql, const QVariantList& params,
                          const std::function<void(const Row&)>& onRow) {
    if (!m_db)
        fail(SQLITE_MISUSE);
    const StatementCache::Prepared statement = prepared(sql);
    if (!statement.stmt)
        return;
    StatementUse use{statement.stmt};
    bind(statement.stmt, params);
    int rc = sqlite3_step(statement.stmt);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement.stmt)) {
        const HeldConnection held(m_db);
        onRow(Row(statement.stmt));
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    remember(statement, sql, params);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    RecordSet rs = select(sql, params);
    if (rs.eof() || rs.fieldCount() == 0)
        return {};
    return rs.idxField(1);
}

bool Database::tableExists(const QString& table) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name = ? COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

void Database::setBusyTimeout(int milliseconds) {
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void Database::copyFile(const QString& source, const QString& target, const QString& key,
                        int busyMs) {
    CopyConnection from(source, SQLITE_OPEN_READONLY, key, busyMs);
    // The pages of the copy are of the original's size, which the copy takes byte for byte.
    const QList<int> pageSizes = key.isEmpty() ? QList<int>{} : QList<int>{from.pageSize()};
    CopyConnection to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key, busyMs, pageSizes);
    copyPages(from, to);
    if (!worthCompacting(to.db))
        return;
    // The compaction builds the new file in a temporary file (encrypted like the copy), not in
    // memory, which would have to hold all of it.
    if (sqlite3_exec(to.db, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(to.db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        to.fail();
}

bool Database::compactWhenWorthIt() {
    if (!m_db || !worthCompacting(m_db))
        return false;
    execute(QStringLiteral("VACUUM"));
    return true;
}

Database::FileState Database::inspectFile(const QString& file, const QString& key, int busyMs) {
    const auto busy = [](int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; };
    try {
        CopyConnection probe(file, SQLITE_OPEN_READWRITE, key, busyMs);
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(probe.db, "SELECT count(*) FROM sqlite_master", -1, &statement,
                                    nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        const int tables = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_finalize(statement);
        if (busy(rc))
            return FileState::Locked;
        if (rc != SQLITE_ROW)
            return FileState::Unreadable;
        if (tables == 0)
            return FileState::NoTables;
        // A program in the middle of writing holds a lock that reading does not meet.
        rc = sqlite3_exec(probe.db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr);
        return busy(rc) ? FileState::Locked : FileState::Tables;
    } catch (const DatabaseError& error) {
        return busy(error.code()) ? FileState::Locked : FileState::Unreadable;
    }
}

DatabaseLook::DatabaseLook(const QString& file, const QString& key, As as) {
    if (!QFileInfo(file).isFile())
        return;
    // "immutable" keeps SQLite from writing, locking or rolling back a journal it finds there.
    QString uri =
        QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
    QList<int> pageSizes = pageSizesOf(file);
    if (as == As::ItsJournalRestoresIt) {
        const JournalState state(file);
        if (!state.parsed())
            return;
        uri = JournalState::uriOf(file);
        pageSizes = {state.pageSize()};
    }
    try {
        m_db = openEncrypted(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, key.toUtf8(),
                             Database::kLockWaitMs, pageSizes);
    } catch (const DatabaseError& error) {
        qCInfo(lcFw) << "no database under the key:" << file << error.what();
    }
}

DatabaseLook::~DatabaseLook() {
    sqlite3_close_v2(m_db);
}

RecordSet DatabaseLook::select(const QString& sql, const QVariantList& params) const {
    if (!m_db)
        failOn(nullptr, SQLITE_CANTOPEN);
    return selectOn(m_db, sql, params);
}

QByteArray DatabaseLook::contentDigest() const {
    if (!m_db)
        failOn(nullptr, SQLITE_CANTOPEN);
    return ContentDigest(m_db);
}

bool DatabaseLook::sound() const {
    try {
        const RecordSet check = select(QStringLiteral("PRAGMA quick_check"));
        return check.recordCount() == 1 && check.idxField(1).toString() == QLatin1String("ok");
    } catch (const DatabaseError& error) {
        qCInfo(lcFw) << "the file does not hold together:" << error.what();
        return false;
    }
}

bool Database::inTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int Database::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Database::commit() {
    if (beforeCommit() && inTransaction())
        beforeCommit()(*this);
    m_fileChanges.clear();
    if (keepsChangesInMemory()) {
        writeBack();
        return;
    }
    try {
        if (inTransaction())
            exec(QStringLiteral("COMMIT"));
    } catch (const DatabaseError& error) {
        // Changes that wait in memory are committed there; a bulk change is given up.
        if (!retryInMemory(error))
            throw;
        return;
    }
    m_changes.clear();
    m_bulk = false;
    begin();
}

void Database::beginBulkChange() {
    commit();
    if (keepsChangesInMemory())
        throw DatabaseError(QStringLiteral("the file takes no writes, the changes wait in memory"),
                            m_refusedWrite);
    m_bulk = true;
}

void setBeforeCommit(CommitHook hook) {
    commitHook() = std::move(hook);
}

const CommitHook& beforeCommit() {
    return commitHook();
}

void Database::rollback() {
    m_fileChanges.clear();
    if (keepsChangesInMemory())
        giveUpChanges();
    else if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
    m_changes.clear();
    m_bulk = false;
    begin();
}

bool Database::keepInMemory(const DatabaseError& error) {
    if (keepsChangesInMemory() || !m_db || !WriteProblems::isRefusedWrite(error.code()))
        return false;
    qCWarning(lcFw) << "the database file" << databaseFile
                    << (WriteProblems::isLockedOut(error.code())
                            ? "stays locked by another program; the changes wait in memory:"
                            : "takes no writes; the changes wait in memory:")
                    << error.what();
    // The scratch tables go back to the last commit with the transaction. The engine may keep
    // pages of the failed transaction in the connection's cache and write them with a later
    // commit: the connection is not used again.
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    const int pageSize = pageSizeOf(m_db);
    const int busyMs = busyTimeoutOf(m_db);
    OwnedConnection memory;
    try {
        m_lastCommit = openMemory(encryptionKey.toUtf8(), pageSize);
        copyDatabase(m_lastCommit, m_db, "temp");
        // The failed connection goes first: the lock of its commit would keep any other from
        // undoing that commit.
        m_statements.clear();
        sqlite3_close_v2(std::exchange(m_db, nullptr));
        memory.db = lastCommitInMemory(pageSize, busyMs);
        sqlite3_exec(memory.db, "BEGIN", nullptr, nullptr, nullptr);
        replayOn(memory.db);
    } catch (const DatabaseError& copyError) {
        qCWarning(lcFw) << "the database could not be kept in memory:" << copyError.what();
        sqlite3_close_v2(std::exchange(m_lastCommit, nullptr));
        if (!m_db)
            connect();
        return false;
    }
    m_db = memory.release();
    m_refusedWrite = error.code();
    keepPending();
    // A change of many rows began with nothing waiting and is given up whole: its caller says
    // why, and no change waits to be written later.
    if (!m_bulk)
        WriteProblems::report(databaseFile, error.code());
    return true;
}

sqlite3* Database::lastCommitInMemory(int pageSize, int busyMs) {
    const QByteArray key = encryptionKey.toUtf8();
    std::unique_ptr<QTemporaryDir> scratch;
    QString opened;
    const OwnedConnection file{openLastCommit(databaseFile, key, busyMs, scratch, opened)};
    m_origin.bytes = PendingChanges::originOf(opened);
    m_origin.state = stateOf(file.db);
    // Every row is read only where the database does not tell its state.
    m_origin.content = m_origin.state.isEmpty() ? contentOf(file.db) : QByteArray();
    OwnedConnection memory{openMemory(key, pageSize)};
    sqlite3_busy_timeout(memory.db, busyMs);
    copyDatabase(memory.db, file.db, "main");
    copyDatabase(memory.db, m_lastCommit, "temp");
    return memory.release();
}

void Database::giveUpChanges() {
    m_changes.clear();
    try {
        useFile(reopenFile());
        return;
    } catch (const DatabaseError& error) {
        qCInfo(lcFw) << "the file is not readable in place yet:" << error.what();
    }
    // The changes wait in memory no more, but the copy goes on there.
    OwnedConnection memory{lastCommitInMemory(pageSizeOf(m_db), busyTimeoutOf(m_db))};
    m_statements.clear();
    sqlite3_close_v2(std::exchange(m_db, memory.release()));
    m_pending.discard();
}

void Database::keepPending() {
    try {
        m_pending.keep(databaseFile, encryptionKey, m_origin, scratchTablesOf(m_lastCommit),
                       m_changes);
    } catch (const DatabaseError& error) {
        qCWarning(lcFw) << "the scratch tables could not be read for the kept changes:"
                        << error.what();
    }
}

QList<UnwrittenChanges> Database::writeKeptChanges() {
    QString keptIn;
    QList<UnwrittenChanges> unwritten;
    const QList<Change> kept = PendingChanges::kept(
        databaseFile, encryptionKey, [this] { return stateOf(m_db); },
        [this] { return contentOf(m_db); }, keptIn, unwritten);
    if (keptIn.isEmpty())
        return unwritten;
    qCWarning(lcFw) << kept.size() << "changes that a former run kept in" << keptIn
                    << "are written into" << databaseFile;
    try {
        for (const Change& change : kept)
            execute(change.sql, change.params);
    } catch (const DatabaseError& error) {
        qCCritical(lcFw) << "the kept changes could not be written:" << error.what();
        rollback();
        // Out of the way of this run's own keeping, which would replace it.
        UnwrittenChanges refused{UnwrittenChanges::Why::Refused, kept, error.message()};
        refused.file = keptIn;
        PendingChanges::setAside(databaseFile, refused);
        unwritten << refused;
        return unwritten;
    }
    commit();
    // Written, or kept anew by this run.
    if (keptIn != m_pending.path())
        PendingChanges::remove(keptIn);
    // The scratch tables belonged to the former run.
    for (RecordSet tables =
             select(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table'"));
         !tables.eof(); tables.moveNext())
        execute(QStringLiteral("DROP TABLE temp.\"%1\"")
                    .arg(tables.idxField(1).toString().replace(QLatin1Char('"'),
                                                               QStringLiteral("\"\""))));
    return unwritten;
}

bool Database::retryInMemory(const DatabaseError& error) {
    if (!m_bulk)
        return keepInMemory(error);
    if (keepInMemory(error)) {
        qCWarning(lcFw) << "a change of many rows was given up: the file takes no writes";
        m_bulk = false;
    }
    return false;
}

sqlite3* Database::reopenFile() const {
    // The new connection waits for the background copy's lock as long as the one it follows.
    sqlite3* file = openEncrypted(databaseFile, SQLITE_OPEN_READWRITE, encryptionKey.toUtf8(),
                                  busyTimeoutOf(m_db));
    try {
        copyDatabase(file, m_lastCommit, "temp");
        sqlite3_exec(file, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    } catch (const DatabaseError&) {
        sqlite3_close_v2(file);
        throw;
    }
    return file;
}

void Database::writeBack() {
    OwnedConnection file;
    try {
        file.db = reopenFile();
        if (sqlite3_exec(file.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            failOn(file.db, sqlite3_errcode(file.db));
        replayOn(file.db);
        if (sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            failOn(file.db, sqlite3_errcode(file.db));
    } catch (const DatabaseError& error) {
        // A connection whose write failed is not used again (see keepInMemory).
        qCInfo(lcFw) << "the changes waiting in memory could not be written yet:" << error.what();
        // Another connection's lock says nothing of the file's writes.
        if (WriteProblems::isWriteFailure(error.code()))
            m_refusedWrite = error.code();
        keepPending();
        return;
    }
    qCInfo(lcFw) << m_changes.size() << "changes waiting in memory were written into"
                 << databaseFile;
    useFile(file.release());
    m_changes.clear();
    begin();
}

void Database::useFile(sqlite3* file) {
    m_statements.clear();
    sqlite3_close_v2(m_db);
    sqlite3_close_v2(std::exchange(m_lastCommit, nullptr));
    m_pending.discard();
    m_db = file;
    WriteProblems::resolved();
}

void Database::replayOn(sqlite3* db) const {
    for (const Change& change : m_changes) {
        Statement st;
        const QByteArray utf8 = change.sql.toUtf8();
        int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st.stmt, nullptr);
        if (rc != SQLITE_OK)
            failOn(db, rc);
        bindValues(db, st.stmt, change.params);
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            failOn(db, rc);
    }
}

} // namespace fw
