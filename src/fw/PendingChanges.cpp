/*
 * Writes changes that wait in memory to a small SQLite file and finds them again at a later start.
 * keep() takes the first folder that works, stores the origin and the setup statements in one
 * transaction, then adds only the changes the file does not hold yet, until discard() or leave()
 * ends it. kept() needs no object: it opens whatever lies at the same paths, compares the stored
 * origin with the database, and either gives the changes back or has the file set aside. Both
 * sides meet only through the file name made from the database's path and through the tables'
 * layout, so a change to either must suit both.
 */
#include "fw/PendingChanges.h"

#include "fw/BufferedWrites.h"
#include "fw/CommitState.h"
#include "fw/Database.h"
#include "fw/DatedName.h"
#include "fw/DurableCommits.h"
#include "fw/Log.h"
#include "fw/SafeFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <utility>

namespace fw {
namespace {

// How much of the database's start originOf() hashes. With another value, files that name their
// origin by bytes alone would no longer fit their database.
constexpr qint64 kOriginBytes = 4096;

// One name per database file, wherever it lies.
QString fileName(const QString& databaseFile) {
    // The data and runtime folders are shared by all databases, so the name carries eight hex
    // digits of the path's hash: two files called data.db in different folders get different
    // names. A database that is moved or renamed gets another name too.
    const QFileInfo info(databaseFile);
    const QByteArray where =
        QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
    return info.fileName() + QLatin1Char('.') + QString::fromLatin1(where.toHex().left(8)) +
           QStringLiteral(".kvhtpending");
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The file is written straight through the default file layer: it takes few writes, and what
// strikes the database's files need not strike it.
sqlite3* openFile(const QString& path, const QString& key, int flags) {
    InstallBufferedWrites();
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    const QByteArray secret = key.toUtf8();
    // The order matters: the key must be set before anything is read. sqlite3_key() itself does
    // not notice a wrong key; the count over sqlite_master is the first read and fails then. An
    // empty key leaves the file unencrypted.
    if (sqlite3_open_v2(name.constData(), &db, flags, UnbufferedLayer()) == SQLITE_OK &&
        sqlite3_busy_timeout(db, Database::kLockWaitMs) == SQLITE_OK &&
        (secret.isEmpty() ||
         sqlite3_key(db, secret.constData(), int(secret.size())) == SQLITE_OK) &&
        MakeCommitsDurable(db) == SQLITE_OK && run(db, "SELECT count(*) FROM sqlite_master"))
        return db;
    // SQLite mostly hands out a connection even when opening fails, so it is closed here; closing
    // null does nothing.
    sqlite3_close_v2(db);
    return nullptr;
}

// The counterpart of paramsOf(): both use the stream's default version, so a version set in one
// must be set in the other.
QByteArray paramsBlob(const QVariantList& params) {
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out << params;
    return blob;
}

QVariantList paramsOf(const QByteArray& blob) {
    QVariantList params;
    QDataStream in(blob);
    in >> params;
    return params;
}

// Adds the changes from index from onwards and stops at the first that fails. It opens no
// transaction, so the caller must, or a failure would leave the earlier rows in the file. SQLite
// numbers iOrder upwards as the rows come, which is the order storedChanges() reads them in.
bool insert(sqlite3* db, const QList<Change>& changes, qsizetype from) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO kvht_Changes (sSql, bParams) VALUES (?, ?)", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (qsizetype i = from; ok && i < changes.size(); ++i) {
        const QByteArray sql = changes[i].sql.toUtf8();
        const QByteArray params = paramsBlob(changes[i].params);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since both arrays are gone at the end of
        // each pass while the statement lives on.
        sqlite3_bind_text(stmt, 1, sql.constData(), int(sql.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, params.constData(), int(params.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The first value the query gives; empty where it gives none (a table of a later version that
// an earlier one did not write).
QByteArray storedBlob(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    QByteArray blob;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        blob = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                          sqlite3_column_bytes(stmt, 0));
    // Null when the prepare failed, which sqlite3_finalize() accepts.
    sqlite3_finalize(stmt);
    return blob;
}

// An empty blob still makes a row; the length conditions in kept() pass over it, so an empty state
// or content counts as not named.
bool insertBlob(sqlite3* db, const char* sql, const QByteArray& blob) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_blob(stmt, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The list begins with the setup statements, which create() inserts before any change, so running
// it in order makes the scratch tables first.
QList<Change> storedChanges(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    QList<Change> changes;
    if (sqlite3_prepare_v2(db, "SELECT sSql, bParams FROM kvht_Changes ORDER BY iOrder", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return changes;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QByteArray params(static_cast<const char*>(sqlite3_column_blob(stmt, 1)),
                                sqlite3_column_bytes(stmt, 1));
        changes.append(
            {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
             paramsOf(params)});
    }
    sqlite3_finalize(stmt);
    return changes;
}

QString runtimeFolder() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

// Moves a closed file to the free name to, onto another file system too: there the copy is on
// the disk before the original goes.
bool moveFile(const QString& from, const QString& to) {
    const QString toFolder = QFileInfo(to).absolutePath();
    const QString fromFolder = QFileInfo(from).absolutePath();
    // Within one file system the rename is a single step: the file lies under the old name or the
    // new one, whole in both cases. Syncing the folders then puts the new name, and the old one's
    // removal, on the disk.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        SafeFile::syncFolder(toFolder);
        if (fromFolder != toFolder)
            SafeFile::syncFolder(fromFolder);
        return true;
    }
    // EXDEV, a target on another file system, is the one failure a copy can get round; after any
    // other the file stays where it is.
    if (errno != EXDEV) {
        qCInfo(lcFw) << "not moved:" << from << "to" << to << qt_error_string(errno);
        return false;
    }
    QFile original(from);
    QString reason;
    if (!original.open(QIODevice::ReadOnly) ||
        !SafeFile::write(to, original.readAll(), &reason, QFile::ReadOwner | QFile::WriteOwner)) {
        qCInfo(lcFw) << "no copy of" << from << "in" << toFolder << reason;
        return false;
    }
    // Still a success when the original cannot be removed, since the copy is complete by now.
    if (!QFile::remove(from))
        qCWarning(lcFw) << "the original stays beside its copy:" << from << original.errorString();
    return true;
}

} // namespace

// The database's own folder and the program's data folder are kept across a restart of the
// machine, the runtime folder until the user logs out.
QStringList PendingChanges::folders(const QString& databaseFile) {
    QStringList result{QFileInfo(databaseFile).absolutePath()};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty())
        result << data;
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        result << runtime;
    return result;
}

// Only a file directly in the runtime folder counts, not one in a folder below it.
bool PendingChanges::lastsUntilLogout(const QString& path) {
    const QString runtime = runtimeFolder();
    return !runtime.isEmpty() && QFileInfo(path).absolutePath() == QDir(runtime).absolutePath();
}

QStringList PendingChanges::paths(const QString& databaseFile) {
    QStringList result;
    for (const QString& folder : folders(databaseFile))
        result << QDir(folder).filePath(fileName(databaseFile));
    return result;
}

// Closes the file but leaves it in its folder, so the next start finds the changes unless
// discard() was called.
PendingChanges::~PendingChanges() {
    close();
}

QByteArray PendingChanges::originOf(const QString& databaseFile) {
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(file.read(kOriginBytes));
    // The size tells states apart whose first bytes are equal, such as a file that only grew at
    // its end.
    hash.addData(QByteArray::number(file.size()));
    return hash.result();
}

// The changes must be the same list at each call, grown only at its end, because append() goes by
// count: after 5 kept changes, a call with 8 writes those at index 5 to 7.
bool PendingChanges::keep(const QString& databaseFile, const QString& key, const Origin& origin,
                          const QList<Change>& setup, const QList<Change>& changes) {
    if (m_file && append(changes))
        return true;
    // Reached without a file, or when the present one took no more. discard() also sets m_written
    // to 0, so the next file gets the whole list and not just its tail.
    discard();
    for (const QString& path : paths(databaseFile)) {
        if (create(path, key, origin, setup) && append(changes)) {
            qCInfo(lcFw) << "the changes waiting in memory are kept in" << path;
            return true;
        }
        // Clears away what a failed attempt left in this folder before the next one is tried.
        discard();
    }
    qCWarning(lcFw) << "the changes waiting in memory could not be kept in a file; a crash "
                       "would lose them";
    return false;
}

bool PendingChanges::create(const QString& path, const QString& key, const Origin& origin,
                            const QList<Change>& setup) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // With an old file still there, the CREATE TABLE statements below would fail.
    remove(path);
    // Set before the file is opened, so that discard() can remove a half-made one.
    m_path = path;
    m_written = 0;
    m_file = openFile(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!m_file)
        return false;
    // Only the user reads it; the key protects it besides.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // One transaction, so a crash on the way leaves no file with tables but without its origin or
    // setup.
    const bool ok =
        run(m_file, "BEGIN") && run(m_file, "CREATE TABLE kvht_Origin (bOrigin BLOB)") &&
        run(m_file, "CREATE TABLE kvht_Content (bContent BLOB)") &&
        run(m_file, "CREATE TABLE kvht_State (bState BLOB)") &&
        run(m_file, "CREATE TABLE kvht_Changes (iOrder INTEGER PRIMARY KEY, sSql TEXT, "
                    "bParams BLOB)") &&
        insertBlob(m_file, "INSERT INTO kvht_Origin (bOrigin) VALUES (?)", origin.bytes) &&
        insertBlob(m_file, "INSERT INTO kvht_Content (bContent) VALUES (?)", origin.content) &&
        insertBlob(m_file, "INSERT INTO kvht_State (bState) VALUES (?)", origin.state);
    // No rollback is needed here: on false, keep() calls discard(), which closes the connection
    // and removes the file.
    if (!ok || !insert(m_file, setup, 0) || !run(m_file, "COMMIT"))
        return false;
    // SQLite syncs the file's commits, not the new file's name in its folder.
    SafeFile::syncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool PendingChanges::append(const QList<Change>& changes) {
    // Nothing new since the last call, so the file is not touched.
    if (m_written >= changes.size())
        return true;
    if (!run(m_file, "BEGIN") || !insert(m_file, changes, m_written) || !run(m_file, "COMMIT")) {
        run(m_file, "ROLLBACK");
        return false;
    }
    // Moved only after the COMMIT, so it counts the changes that are really in the file.
    m_written = changes.size();
    return true;
}

void PendingChanges::close() {
    // The member is null afterwards, so closing twice does no harm.
    sqlite3_close_v2(std::exchange(m_file, nullptr));
}

void PendingChanges::discard() {
    close();
    if (!m_path.isEmpty())
        remove(std::exchange(m_path, QString()));
    m_written = 0;
}

// Forgets the path, so a later discard() cannot remove the file. A later keep() for the same
// database could, as create() clears the path it uses.
void PendingChanges::leave() {
    close();
    m_path.clear();
    m_written = 0;
}

void PendingChanges::remove(const QString& path) {
    // The journal goes too: SQLite would take one left behind as belonging to the next file of
    // this name and try to roll it back.
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

QList<Change> PendingChanges::kept(const QString& databaseFile, const QString& key,
                                   const std::function<QByteArray()>& stateNow,
                                   const std::function<QByteArray()>& contentNow, QString& path,
                                   QList<UnwrittenChanges>& unwritten) {
    // Filled at the first file that needs them and then reused, so stateNow and contentNow are
    // called at most once however many files there are.
    std::optional<QByteArray> state;
    std::optional<QByteArray> content;
    // Why the changes of the file do not fit the database; nullopt where they do. Where the file
    // names its state, that alone judges; files of earlier versions name what the origin held, or
    // only its bytes, which tell no more than that the database holds another state now.
    const auto misfit = [&](sqlite3* file) -> std::optional<UnwrittenChanges::Why> {
        using Why = UnwrittenChanges::Why;
        const QByteArray keptState =
            storedBlob(file, "SELECT bState FROM kvht_State WHERE length(bState) > 0");
        if (!keptState.isEmpty()) {
            if (!state)
                state = stateNow();
            switch (CommitState::judge(keptState, *state)) {
            case CommitState::Match::Same:
                return std::nullopt;
            case CommitState::Match::ChangedSince:
                return Why::ChangedSince;
            case CommitState::Match::Other:
                break;
            }
            return Why::OtherState;
        }
        const QByteArray keptContent =
            storedBlob(file, "SELECT bContent FROM kvht_Content WHERE length(bContent) > 0");
        bool fits = false;
        if (keptContent.isEmpty()) {
            // The oldest form: only the hash of the database's first bytes and size can be
            // compared.
            fits = storedBlob(file, "SELECT bOrigin FROM kvht_Origin") == originOf(databaseFile);
        } else {
            if (!content)
                content = contentNow();
            fits = !content->isEmpty() && keptContent == *content;
        }
        return fits ? std::nullopt : std::optional(Why::StateGone);
    };
    QList<Change> changes;
    QStringList superseded;
    path.clear();
    for (const QString& candidate : paths(databaseFile)) {
        if (!QFileInfo::exists(candidate))
            continue;
        // Opened for writing although it is only read, so that SQLite can roll back a journal a
        // crash left. Without SQLITE_OPEN_CREATE a file that has vanished meanwhile is not made
        // anew.
        sqlite3* file = openFile(candidate, key, SQLITE_OPEN_READWRITE);
        const std::optional<UnwrittenChanges::Why> why =
            file ? misfit(file) : UnwrittenChanges::Why::Unreadable;
        // Read even where the file does not fit, so that the caller gets its changes in unwritten;
        // a file that did not open gives an empty list.
        QList<Change> stored = file ? storedChanges(file) : QList<Change>();
        // Must come before setAside(), which moves the file and needs it closed.
        sqlite3_close_v2(file);
        if (why) {
            // Made for another state of the file (an earlier copy put back, a commit the disk
            // lost, a state another run went on from), or under another key: not written, and
            // never lost.
            UnwrittenChanges aside{*why, std::move(stored)};
            aside.file = candidate;
            // Reads the path from aside.file and puts the new one there, so it runs before aside
            // is added to the list.
            setAside(databaseFile, aside);
            unwritten << aside;
            continue;
        }
        // Each file of a run holds every change since its last commit: where a folder that
        // refused to let an earlier one go left it behind, the one with the most is the last.
        if (path.isEmpty() || stored.size() > changes.size()) {
            // With 12 changes in the first file and 30 in the second, the first is superseded here
            // and the second takes its place.
            if (!path.isEmpty())
                superseded << path;
            changes = std::move(stored);
            path = candidate;
            continue;
        }
        // Files with equally many changes end here as well, so the one in the folder tried first
        // stays.
        superseded << candidate;
    }
    // Only files that fit the database get this far; those set aside left the loop before.
    for (const QString& earlier : superseded) {
        qCInfo(lcFw) << "an earlier file of the same kept changes is removed:" << earlier;
        remove(earlier);
    }
    return changes;
}

void PendingChanges::setAside(const QString& databaseFile, UnwrittenChanges& unwritten) {
    const QFileInfo info(unwritten.file);
    // The times are read before the move, since a copy on another file system gets times of its
    // own.
    unwritten.begun = info.birthTime();
    unwritten.lastKept = info.lastModified();
    const QFileInfo database(databaseFile);
    // The database's folder comes first, where the user finds the file; the file's own folder is
    // the way out when that one refuses it.
    for (const QString& folder : {database.absolutePath(), info.absolutePath()}) {
        // For data.db the name begins with "data nicht gespeichert". It differs from the names
        // paths() gives, so kept() does not pick the file up again and create() does not remove
        // it.
        const QString target =
            DatedFreeName(folder, database.completeBaseName(), QStringLiteral("nicht gespeichert"),
                          QStringLiteral(".kvhtpending"));
        if (moveFile(unwritten.file, target)) {
            qCWarning(lcFw) << "kept changes that were not written are set aside:" << unwritten.file
                            << "->" << target;
            unwritten.file = target;
            unwritten.setAside = true;
            return;
        }
    }
    qCWarning(lcFw) << "kept changes that were not written could not be set aside; they stay in"
                    << unwritten.file;
}

} // namespace fw
