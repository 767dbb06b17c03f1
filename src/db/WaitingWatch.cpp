#include "db/WaitingWatch.h"

#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"

namespace {

const QString kTable = QStringLiteral("T_SysWaitingWatch");

// Whether this run's commits keep the watch's time: only once the start has taken over what the
// last run kept, which an earlier commit would otherwise replace before it is asked for.
bool& takenOver() {
    static bool taken = false;
    return taken;
}

bool nothingKept(fw::Database& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysWaitingWatch")).toInt() == 0;
}

} // namespace

void WaitingWatch::opened() {
    takenOver() = false;
}

WaitingWatch::Kept WaitingWatch::takeOver() {
    takenOver() = true;
    Kept kept;
    try {
        for (fw::RecordSet rs = mdlMain::ActiveConnection().select(
                 QStringLiteral("SELECT sProject, sStartDate, sStartTime, sEndTime, sTime, "
                                "sText FROM T_SysWaitingWatch ORDER BY TKey"));
             !rs.eof(); rs.moveNext()) {
            kept.project = rs.text(QStringLiteral("sProject"));
            kept.text = rs.text(QStringLiteral("sText"));
            kept.parts.append(
                {rs.text(QStringLiteral("sStartDate")), rs.text(QStringLiteral("sStartTime")),
                 rs.text(QStringLiteral("sEndTime")), rs.text(QStringLiteral("sTime"))});
        }
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the watched time that waits for its text not read:" << error.what();
    }
    return kept;
}

void WaitingWatch::keep(fw::Database& db, const Kept& kept) {
    if (&db != mdlMain::gActiveProjectsDB.get() || !takenOver())
        return;
    try {
        // Read, not written: the commits while nothing waits change nothing.
        if (kept.parts.isEmpty() && nothingKept(db))
            return;
        // Whole or not at all: a part half replaced would be lost at the commit.
        fw::Savepoint replaced(db);
        db.execute(QStringLiteral("DELETE FROM T_SysWaitingWatch"));
        const ProcessingStamp stamp = ProcessingStamp::now();
        qint64 key = 0;
        for (const Part& part : kept.parts)
            db.execute(QStringLiteral("INSERT INTO T_SysWaitingWatch (TKey, sProcessingDate, "
                                      "sProcessingTime, sProject, sStartDate, sStartTime, "
                                      "sEndTime, sTime, sText) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {++key, stamp.date, stamp.time, kept.project, part.date, part.start,
                        part.end, part.duration, kept.text});
        replaced.release();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the watched time that waits for its text not kept:" << error.what();
    }
}

void WaitingWatch::MakeWhereMissing(fw::Database& db) {
    try {
        if (!db.tableExists(kTable))
            db.execute(Table());
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take the table is refused before, as unwritable.
        qCWarning(lcDb) << "table of the watched time that waits for its text not made:"
                        << error.what();
    }
}

QString WaitingWatch::Table() {
    return QStringLiteral("CREATE TABLE T_SysWaitingWatch (TKey Integer Primary Key DESC, "
                          "sProcessingDate VarChar, sProcessingTime VarChar, sProject VarChar, "
                          "sStartDate VarChar, sStartTime VarChar, sEndTime VarChar, sTime "
                          "VarChar, sText VarChar)");
}
