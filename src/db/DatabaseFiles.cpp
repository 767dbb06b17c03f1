#include "db/DatabaseFiles.h"

#include "fw/Clock.h"
#include "fw/DatabaseError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

namespace DatabaseFiles {
namespace {

const QString kTemporarySuffix = QStringLiteral(".kvhttmp");
// How long the copy waits for a commit of another connection to finish.
constexpr int kBusyTimeoutMs = 30000;

// A connection of the copy's own, closed when it leaves scope.
class Connection {
public:
    Connection(const QString& file, int flags, const QString& key) {
        const QByteArray path = file.toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK)
            fail();
        const QByteArray secret = key.toUtf8();
        if (!secret.isEmpty() &&
            sqlite3_key(m_db, secret.constData(), int(secret.size())) != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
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

bool opensWithKey(const QString& file, const QString& key) {
    if (!QFileInfo(file).isFile())
        return false;
    try {
        Connection connection(file, SQLITE_OPEN_READONLY, key);
        connection.exec("SELECT count(*) FROM sqlite_master");
        return true;
    } catch (const fw::DatabaseError&) {
        return false;
    }
}

QString moveAside(const QString& file) {
    const QFileInfo info(file);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral(" unlesbar ") +
                         fw::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return renameOver(file, target) ? target : QString();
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

} // namespace DatabaseFiles
