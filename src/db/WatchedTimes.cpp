#include "db/WatchedTimes.h"

#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QVariant>

namespace {

const QString kTable = QStringLiteral("T_SysWatchedTimes");

// Noted times w that are those of the log's row `log`, as it stores them.
QString sameTimes(const QString& log) {
    return QStringLiteral("w.daStartDate = %1.daStartDate AND w.sStartTime = %1.sStartTime AND "
                          "w.sEndTime = %1.sEndTime")
        .arg(log);
}

// The tables whose rows keep noted times: the log, the archive, and the step that can be undone
// (its copies, and while an undo runs, the copies of what it replaces).
const QStringList kHolders{
    QStringLiteral("T_SysActionLog"), QStringLiteral("T_SysActionLogArchive"),
    QStringLiteral("T_SysRollbackTable"), QStringLiteral("T_SysRollbackTableUpd")};

// Noted times that are those of the row OLD, as it stood, and that no activity holds any longer.
QString forgetOld() {
    QString held;
    for (const QString& table : kHolders)
        held += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 x WHERE x.daStartDate = "
                               "OLD.daStartDate AND x.sStartTime = OLD.sStartTime AND x.sEndTime "
                               "= OLD.sEndTime AND IFNULL(x.bAction, 0) <> 0)")
                    .arg(table);
    return QStringLiteral("DELETE FROM T_SysWatchedTimes WHERE daStartDate = OLD.daStartDate AND "
                          "sStartTime = OLD.sStartTime AND sEndTime = OLD.sEndTime") +
           held + QLatin1Char(';');
}

// The trigger's name, its event, and the body that runs only where OLD lay over noted times.
QString trigger(const QString& name, const QString& event) {
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 WHEN EXISTS (SELECT 1 FROM "
                          "T_SysWatchedTimes w WHERE %3) BEGIN %4 END")
        .arg(name, event, sameTimes(QStringLiteral("OLD")), forgetOld());
}

struct Trigger {
    const char* name;
    const char* event;
};
const Trigger kTriggers[] = {
    {"trg_WatchedTimes_LogDelete", "DELETE ON T_SysActionLog"},
    {"trg_WatchedTimes_LogUpdate",
     "UPDATE OF daStartDate, sStartTime, sEndTime, bAction ON T_SysActionLog"},
    {"trg_WatchedTimes_ArchiveDelete", "DELETE ON T_SysActionLogArchive"},
    {"trg_WatchedTimes_StepDelete", "DELETE ON T_SysRollbackTable"},
};

QStringList makeTriggers() {
    QStringList all;
    for (const Trigger& t : kTriggers)
        all << trigger(QLatin1String(t.name), QLatin1String(t.event));
    return all;
}

} // namespace

void WatchedTimes::Mark(double bookingKey) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysWatchedTimes (TKey, sProcessingDate, sProcessingTime, "
                       "daStartDate, sStartTime, sEndTime) SELECT (SELECT IFNULL(MAX(TKey), 0) + 1 "
                       "FROM T_SysWatchedTimes), ?, ?, a.daStartDate, a.sStartTime, a.sEndTime "
                       "FROM T_SysActionLog a WHERE a.TKey = ? AND NOT EXISTS (SELECT 1 FROM "
                       "T_SysWatchedTimes w WHERE %1)")
            .arg(sameTimes(QStringLiteral("a"))),
        {stamp.date, stamp.time, qint64(bookingKey)});
}

bool WatchedTimes::IsWatched(double bookingKey) {
    return mdlMain::ActiveConnection()
               .scalar(
                   QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog a WHERE a.TKey = ? AND %1")
                       .arg(Column(QStringLiteral("a"))),
                   {qint64(bookingKey)})
               .toInt() > 0;
}

QString WatchedTimes::Column(const QString& log) {
    return QStringLiteral("(IFNULL(%1.bAction, 0) <> 0 AND EXISTS (SELECT 1 FROM "
                          "T_SysWatchedTimes w WHERE %2))")
        .arg(log, sameTimes(log));
}

void WatchedTimes::MakeWhereMissing(fw::Database& db) {
    try {
        if (!db.tableExists(kTable)) {
            db.execute(Table());
            db.execute(Index());
        }
        MakeTriggers(db);
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take the table is refused before, as unwritable.
        qCWarning(lcDb) << "table or triggers of the watched times not made:" << error.what();
    }
}

QString WatchedTimes::Table() {
    return QStringLiteral("CREATE TABLE T_SysWatchedTimes (TKey Integer Primary Key DESC, "
                          "sProcessingDate VarChar, sProcessingTime VarChar, daStartDate Date, "
                          "sStartTime VarChar, sEndTime VarChar)");
}

QString WatchedTimes::Index() {
    return QStringLiteral(
        "CREATE INDEX idx_WatchedTimes ON T_SysWatchedTimes (daStartDate, sStartTime, sEndTime)");
}

void WatchedTimes::DropTriggers(fw::Database& db) {
    for (const Trigger& t : kTriggers)
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(t.name));
}

void WatchedTimes::MakeTriggers(fw::Database& db) {
    for (const QString& statement : Triggers())
        db.execute(statement);
}

const QStringList& WatchedTimes::Triggers() {
    static const QStringList all = makeTriggers();
    return all;
}
