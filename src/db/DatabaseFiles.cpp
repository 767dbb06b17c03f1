#include "db/DatabaseFiles.h"

#include "db/Log.h"
#include "fw/DatabaseError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace DatabaseFiles {
namespace {

const QString kTemporarySuffix = QStringLiteral(".kvhttmp");
// How long the copy waits for a commit of another connection to finish.
constexpr int kBusyTimeoutMs = 30000;
// How long the look into a file waits for another process's lock before calling it locked.
constexpr int kInspectWaitMs = 2000;

// A connection of the copy's own, closed when it leaves scope.
class Connection {
public:
    Connection(const QString& file, int flags, const QString& key, int busyMs = kBusyTimeoutMs) {
        const QByteArray path = file.toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK)
            fail();
        const QByteArray secret = key.toUtf8();
        if (!secret.isEmpty() &&
            sqlite3_key(m_db, secret.constData(), int(secret.size())) != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(m_db, busyMs);
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }

    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() const {
        throw fw::DatabaseError(m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QStringLiteral("Datenbank nicht lesbar"),
                                m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN);
    }

private:
    sqlite3* m_db = nullptr;
};

void copyPages(Connection& from, Connection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        to.fail();
    // One step holds the read lock for the whole copy: the snapshot is consistent.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        to.fail();
}

bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Why access() refused writing, in the user's words.
QString refusal(int error, const QString& folder) {
    switch (error) {
    case EROFS:
        return QStringLiteral("Das Laufwerk ist nur lesbar eingebunden.");
    case EACCES:
    case EPERM:
        return folder.isEmpty()
                   ? QStringLiteral("Die Datei ist schreibgeschützt.")
                   : QStringLiteral("Der Ordner „%1“ ist schreibgeschützt; die Datenbank legt "
                                    "dort beim Schreiben eine Hilfsdatei an.")
                         .arg(QDir::toNativeSeparators(folder));
    default:
        return QStringLiteral("Kein Schreibzugriff (Fehler %1).").arg(error);
    }
}

// The reason access() gives for refusing to write path, or 0.
int writeRefusal(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) == 0 ? 0 : errno;
}

bool copyTree(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir root(source);
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        const QString copy = target + QLatin1Char('/') + root.relativeFilePath(item.filePath());
        const bool ok =
            item.isDir() ? QDir().mkpath(copy)
                         : QFile::copy(item.filePath(), copy) && sameContent(item.filePath(), copy);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void snapshot(const QString& source, const QString& target, const QString& key) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    try {
        {
            Connection from(source, SQLITE_OPEN_READONLY, key);
            Connection to(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key);
            copyPages(from, to);
            to.exec("VACUUM");
        }
        if (!renameOver(temporary, target))
            throw fw::DatabaseError(QStringLiteral("Kopie nicht umbenannt: ") + target,
                                    SQLITE_IOERR);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

bool replaceByCopy(const QString& source, const QString& target) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    if (QFile::copy(source, temporary) && sameContent(source, temporary) &&
        renameOver(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

bool replaceFolderByCopy(const QString& source, const QString& target) {
    const QString temporary = target + kTemporarySuffix;
    QDir(temporary).removeRecursively();
    if (!copyTree(source, temporary)) {
        QDir(temporary).removeRecursively();
        return false;
    }
    QDir(target).removeRecursively();
    return QDir().rename(temporary, target);
}

bool sameContent(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

FileState inspect(const QString& file, const QString& key) {
    try {
        // Read and write, so that a journal left by a killed program is rolled back first.
        Connection probe(file, SQLITE_OPEN_READWRITE, key, kInspectWaitMs);
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(probe.handle(), "SELECT count(*) FROM sqlite_master", -1,
                                    &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        const int tables = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_finalize(statement);
        if (isBusy(rc))
            return FileState::Locked;
        if (rc != SQLITE_ROW)
            return FileState::Unreadable;
        if (tables == 0)
            return FileState::NoTables;
        // A program in the middle of writing holds a lock that reading does not meet.
        rc = sqlite3_exec(probe.handle(), "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr);
        return isBusy(rc) ? FileState::Locked : FileState::Tables;
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "Datenbankdatei nicht lesbar:" << file << error.message();
        return isBusy(error.code()) ? FileState::Locked : FileState::Unreadable;
    }
}

QString writeProblem(const QString& fileOrFolder) {
    const QFileInfo item(fileOrFolder);
    const QString folder = item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    if (!item.isDir()) {
        if (const int error = writeRefusal(item.absoluteFilePath(), W_OK))
            return refusal(error, QString());
    }
    if (const int error = writeRefusal(folder, W_OK | X_OK))
        return refusal(error, folder);
    return {};
}

bool moveIntoPlace(const QString& from, const QString& target) {
    if (renameOver(from, target))
        return true;
    qCWarning(lcDb) << "Datei nicht umbenannt:" << from << target;
    return false;
}

void removeWithJournal(const QString& file) {
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::remove(file);
}

} // namespace DatabaseFiles
