#include "db/WatchedTimes.h"

#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QVariant>

namespace {

const QString kTable = QStringLiteral("T_SysWatchedTimes");

// The day, start and end of the row `row` are those of the row `of`. An alias left empty names
// the table the statement works on.
QString sameTimes(const QString& row, const QString& of) {
    const QString prefix = row.isEmpty() ? QString() : row + QLatin1Char('.');
    return QStringLiteral("%1daStartDate = %2.daStartDate AND %1sStartTime = %2.sStartTime AND "
                          "%1sEndTime = %2.sEndTime")
        .arg(prefix, of);
}

// Noted times w that are those of the log's row `log`, as it stores them.
QString sameTimes(const QString& log) {
    return sameTimes(QStringLiteral("w"), log);
}

// The activities x of the table with the times of the row `row`.
QString activitiesAt(const QString& table, const QString& row) {
    return QStringLiteral("SELECT 1 FROM %1 x WHERE %2 AND IFNULL(x.bAction, 0) <> 0")
        .arg(table, sameTimes(QStringLiteral("x"), row));
}

// Deletes the noted times of the row `row` where none of the conditions holds.
QString forgetUnless(const QString& row, const QStringList& holders) {
    QString statement =
        QStringLiteral("DELETE FROM T_SysWatchedTimes WHERE ") + sameTimes(QString(), row);
    for (const QString& held : holders)
        statement += QStringLiteral(" AND NOT EXISTS (%1)").arg(held);
    return statement + QLatin1Char(';');
}

const QString kLog = QStringLiteral("T_SysActionLog");
const QString kArchive = QStringLiteral("T_SysActionLogArchive");
const QString kStep = QStringLiteral("T_SysRollbackTable");

// Noted times that are those of the row OLD, as it stood, and that no activity holds any longer:
// in the log, the archive, or the step that can be undone (its copies, and while an undo runs,
// the copies of what it replaces).
QString forgetLeft() {
    const QString old = QStringLiteral("OLD");
    return forgetUnless(old, {activitiesAt(kLog, old), activitiesAt(kArchive, old),
                              activitiesAt(kStep, old),
                              activitiesAt(QStringLiteral("T_SysRollbackTableUpd"), old)});
}

// Noted times that the row NEW has come to while no other activity of the log or the archive
// holds them: only the step that can be undone still does, with the copy of an activity that has
// left them. NEW is another activity, and the times are no longer a watch's.
QString forgetTaken() {
    const QString row = QStringLiteral("NEW");
    return forgetUnless(row, {activitiesAt(kLog, row) + QStringLiteral(" AND x.TKey <> NEW.TKey"),
                              activitiesAt(kArchive, row)});
}

// Which row a trigger looks at: the one that left its times (OLD), or the one that came to them
// (NEW), written anew or moved.
enum class Row { Left, Written, Moved };

// The trigger's statement. One on OLD runs only where OLD lay over noted times. One on NEW runs
// where NEW, an activity, has come to noted times other than as the step's copy of it that an
// undo or a redo writes back: a new booking always gets a key that no copy holds.
QString trigger(const QString& name, const QString& event, Row row) {
    if (row == Row::Left)
        return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 WHEN EXISTS (SELECT 1 "
                              "FROM T_SysWatchedTimes w WHERE %3) BEGIN %4 END")
            .arg(name, event, sameTimes(QStringLiteral("OLD")), forgetLeft());
    const QString moved = QStringLiteral(
        "(IFNULL(OLD.bAction, 0) = 0 OR OLD.daStartDate IS NOT NEW.daStartDate OR OLD.sStartTime "
        "IS NOT NEW.sStartTime OR OLD.sEndTime IS NOT NEW.sEndTime) AND ");
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 WHEN IFNULL(NEW.bAction, 0) "
                          "<> 0 AND %3EXISTS (SELECT 1 FROM T_SysWatchedTimes w WHERE %4) AND NOT "
                          "EXISTS (%5 AND x.TKey = NEW.TKey) BEGIN %6 END")
        .arg(name, event, row == Row::Moved ? moved : QString(), sameTimes(QStringLiteral("NEW")),
             activitiesAt(kStep, QStringLiteral("NEW")), forgetTaken());
}

struct Trigger {
    const char* name;
    const char* event;
    Row row;
};
const char* const kLogTimes =
    "UPDATE OF daStartDate, sStartTime, sEndTime, bAction ON T_SysActionLog";
const char* const kInsertTakes = "trg_WatchedTimes_LogInsertTakes";
const Trigger kTriggers[] = {
    {"trg_WatchedTimes_LogDelete", "DELETE ON T_SysActionLog", Row::Left},
    {"trg_WatchedTimes_LogUpdate", kLogTimes, Row::Left},
    {"trg_WatchedTimes_ArchiveDelete", "DELETE ON T_SysActionLogArchive", Row::Left},
    {"trg_WatchedTimes_StepDelete", "DELETE ON T_SysRollbackTable", Row::Left},
    {kInsertTakes, "INSERT ON T_SysActionLog", Row::Written},
    {"trg_WatchedTimes_LogUpdateTakes", kLogTimes, Row::Moved},
};

QString statementOf(const Trigger& t) {
    return trigger(QLatin1String(t.name), QLatin1String(t.event), t.row);
}

QStringList makeTriggers() {
    QStringList all;
    for (const Trigger& t : kTriggers)
        all << statementOf(t);
    return all;
}

// Noted times that an activity with a key from ?1 to ?2, new in the log, has come to while no
// activity of the log outside those keys or of the archive holds them: the insert trigger would
// have let the first of them take the times as it was written. No step's copy holds a new key.
QString takenByNew() {
    const QString noted = kTable;
    return QStringLiteral("DELETE FROM T_SysWatchedTimes WHERE EXISTS (%1 AND x.TKey BETWEEN ?1 "
                          "AND ?2) AND NOT EXISTS (%2 AND x.TKey NOT BETWEEN ?1 AND ?2) AND NOT "
                          "EXISTS (%3)")
        .arg(activitiesAt(kLog, noted), activitiesAt(kLog, noted), activitiesAt(kArchive, noted));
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

void WatchedTimes::BeginNewBookings(fw::Database& db) {
    db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(kInsertTakes));
}

void WatchedTimes::EndNewBookings(fw::Database& db, qint64 firstKey, qint64 lastKey) {
    db.execute(takenByNew(), {firstKey, lastKey});
    for (const Trigger& t : kTriggers) {
        if (qstrcmp(t.name, kInsertTakes) == 0)
            db.execute(statementOf(t));
    }
}

void WatchedTimes::MakeTriggers(fw::Database& db) {
    for (const QString& statement : Triggers())
        db.execute(statement);
}

const QStringList& WatchedTimes::Triggers() {
    static const QStringList all = makeTriggers();
    return all;
}
