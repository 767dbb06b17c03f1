#include "fw/Database.h"

#include "fw/DatabaseError.h"

#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace fw {
namespace {

// Finalizes a prepared statement when it leaves scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void bindAll(sqlite3_stmt* stmt, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int pos = i + 1;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            sqlite3_bind_null(stmt, pos);
            break;
        case QMetaType::Bool:
            sqlite3_bind_int(stmt, pos, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            sqlite3_bind_int64(stmt, pos, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(stmt, pos, v.toDouble());
            break;
        default: {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    }
}

bool isVacuum(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("VACUUM"), Qt::CaseInsensitive);
}

} // namespace

Database::~Database() { close(); }

QString Database::defaultKey() {
    const QByteArray fromEnv = qgetenv("KVHT_DB_KEY");
    return fromEnv.isEmpty() ? QStringLiteral("KVHORA2007!HT2026") : QString::fromUtf8(fromEnv);
}

bool Database::open(int flags) {
    close();
    const QByteArray path = databaseFile.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    const QByteArray key = encryptionKey.toUtf8();
    if (sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK) {
        close();
        return false;
    }
    try {
        // A wrong key or a file that is no database shows at the first read.
        select(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        begin();
    } catch (const DatabaseError&) {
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
    if (!m_db)
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Database::fail(int code) const {
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                             : QStringLiteral("keine Verbindung zur Datenbank");
    throw DatabaseError(msg, code);
}

void Database::exec(const QString& sql) {
    if (!m_db)
        fail(SQLITE_MISUSE);
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Database::begin() { exec(QStringLiteral("BEGIN")); }

void Database::execute(const QString& sql, const QVariantList& params) {
    if (isVacuum(sql)) {
        // VACUUM cannot run inside the open transaction.
        if (inTransaction())
            exec(QStringLiteral("COMMIT"));
        try {
            exec(sql);
        } catch (...) {
            begin();
            throw;
        }
        begin();
        return;
    }
    select(sql, params);
}

RecordSet Database::select(const QString& sql, const QVariantList& params) {
    if (!m_db)
        fail(SQLITE_MISUSE);
    Statement st;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &st.stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!st.stmt)
        return {};
    bindAll(st.stmt, params);
    const int cols = sqlite3_column_count(st.stmt);
    QStringList names;
    for (int c = 0; c < cols; ++c)
        names << QString::fromUtf8(sqlite3_column_name(st.stmt, c));
    QVector<QVector<QVariant>> rows;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c)
            row[c] = columnValue(st.stmt, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    return RecordSet(std::move(names), std::move(rows));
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

bool Database::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

void Database::commit() {
    if (inTransaction())
        exec(QStringLiteral("COMMIT"));
    begin();
}

void Database::rollback() {
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
    begin();
}

} // namespace fw
