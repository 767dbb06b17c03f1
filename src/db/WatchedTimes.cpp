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
    return QStringLiteral("EXISTS (SELECT 1 FROM T_SysWatchedTimes w WHERE %1)")
        .arg(sameTimes(log));
}

void WatchedTimes::MakeWhereMissing(fw::Database& db) {
    try {
        if (db.tableExists(kTable))
            return;
        db.execute(Table());
        db.execute(Index());
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take the table is refused before, as unwritable.
        qCWarning(lcDb) << "table of the watched times not made:" << error.what();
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
