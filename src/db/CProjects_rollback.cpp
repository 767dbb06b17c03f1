/*
 * Keeps one undo step for the action log: copies of booking rows in T_SysRollbackTable, each
 * marked upd, del or ins. SetRollbackTable and SetRollbackTableFor fill the step from the log, and
 * Rollback applies it and then turns it into its own inverse, so calling it again redoes the
 * change. The helpers tell by the mark whether a copy is written back, inserted again or used to
 * delete its booking. Rows are copied by position, so the log and both rollback tables must keep
 * the same column order, with sAction last.
 */
#include "db/CProjects.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Savepoint.h"

#include <QStringList>

namespace {

// The columns of a booking row, in table order: rows move between the action log and the two
// rollback tables with them.
const QString kBookingColumns = QStringLiteral(
    "TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
    "sEndTime, sTime, dAmount, bIgnoreProgram, bAction, daStartDate");

// The "All" forms add to the step at hand. They come back shortened, and the callers take that
// difference as the sign to keep the existing copies: "del" stays "del" and starts a new step,
// "delAll" becomes "del" and extends the old one.
QString storedAction(const QString& action) {
    if (action == u"delAll")
        return QStringLiteral("del");
    if (action == u"updAll")
        return QStringLiteral("upd");
    if (action == u"insAll")
        return QStringLiteral("ins");
    return action;
}

double countMarked(fw::Database& db, const QString& mark) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysRollbackTable WHERE sAction = ?"),
                {mark})
        .toDouble();
}

// A deleted booking whose key a newer booking has taken comes back under a fresh key.
void moveClashingCopies(fw::Database& db) {
    // Only deleted bookings can clash. A changed booking is meant to share its key with the log,
    // since that is how its copy finds it.
    fw::RecordSet clashes =
        db.select(QStringLiteral("SELECT TKey FROM T_SysRollbackTable WHERE sAction = 'del' "
                                 "AND TKey IN (SELECT TKey FROM T_SysActionLog)"));
    for (; !clashes.eof(); clashes.moveNext()) {
        // One above the highest key of both tables is free in both. With 7 as the highest in the
        // step and 9 in the log the copy gets 10; the next clash sees that 10 and gets 11, so the
        // maximum has to be read anew in each turn.
        const qint64 fresh =
            db.scalar(QStringLiteral("SELECT MAX(k) FROM (SELECT MAX(TKey) AS k FROM "
                                     "T_SysRollbackTable UNION ALL SELECT MAX(TKey) FROM "
                                     "T_SysActionLog)"))
                .toLongLong() +
            1;
        // The key changes in the step itself, so the booking inserted from it and its copy still
        // agree when the step is redone.
        db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET TKey = ? WHERE TKey = ?"),
                   {fresh, clashes.integer(QStringLiteral("TKey"))});
    }
}

// Built from the text above, which must stay ahead of it in this file and keep ", " as its
// separator.
const QStringList kBookingColumnList = kBookingColumns.split(QStringLiteral(", "));

// The columns in which the changed bookings differ from their copies in the step.
QStringList changedColumns(fw::Database& db) {
    // IS NOT also compares NULL and gives 0 or 1, so the MAX of a column is 1 as soon as one
    // booking differs in it. With no matching pair the MAX is NULL, which reads as 0, and no
    // column is reported.
    QStringList differs;
    for (const QString& column : kBookingColumnList)
        differs << QStringLiteral("MAX(a.%1 IS NOT r.%1)").arg(column);
    fw::RecordSet rs = db.select(QStringLiteral("SELECT %1 FROM T_SysActionLog a JOIN "
                                                "T_SysRollbackTable r ON r.TKey = a.TKey WHERE "
                                                "r.sAction = 'upd'")
                                     .arg(differs.join(QStringLiteral(", "))));
    QStringList changed;
    for (int i = 0; i < kBookingColumnList.size(); ++i) {
        // Fields are counted from 1, the column list from 0.
        if (rs.idxField(i + 1).toInt() != 0)
            changed << kBookingColumnList[i];
    }
    return changed;
}

// The changed bookings take back the values of their copies, in place: only the columns that
// differ are written, so the log's indexes over the others stay as they are.
void restoreChanged(fw::Database& db) {
    QStringList assignments;
    // TKey is never among them, because the comparison joins on equal keys.
    for (const QString& column : changedColumns(db))
        assignments << QStringLiteral("%1 = (SELECT r.%1 FROM T_SysRollbackTable r WHERE r.TKey "
                                      "= T_SysActionLog.TKey)")
                           .arg(column);
    // An UPDATE with an empty SET list would be refused.
    if (assignments.isEmpty())
        return;
    db.execute(QStringLiteral("UPDATE T_SysActionLog SET %1 WHERE TKey IN (SELECT TKey FROM "
                              "T_SysRollbackTable WHERE sAction = 'upd')")
                   .arg(assignments.join(QStringLiteral(", "))));
}

void undoStep(fw::Database& db, double upd, double del, double ins) {
    if (upd > 0) {
        // The present state has to be saved before restoreChanged overwrites it: these rows become
        // the copies for the redo.
        db.execute(QStringLiteral("INSERT INTO T_SysRollbackTableUpd SELECT *, 'upd' FROM "
                                  "T_SysActionLog WHERE TKey IN (SELECT TKey FROM "
                                  "T_SysRollbackTable WHERE sAction = 'upd')"));
        restoreChanged(db);
    }
    if (upd > 0 || del > 0) {
        // Has to come before the INSERT, which the primary key would refuse for a key already in
        // the log.
        moveClashingCopies(db);
        // A changed booking that has left the log since comes back whole.
        db.execute(QStringLiteral("INSERT INTO T_SysActionLog SELECT %1 FROM T_SysRollbackTable r "
                                  "WHERE sAction = 'del' OR (sAction = 'upd' AND NOT EXISTS "
                                  "(SELECT 1 FROM T_SysActionLog a WHERE a.TKey = r.TKey))")
                       .arg(kBookingColumns));
    }
    if (ins > 0) {
        // The copies stay in the step, so a redo brings these bookings back as they were when
        // copied.
        db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey IN (SELECT TKey FROM "
                                  "T_SysRollbackTable WHERE sAction = 'ins')"));
    }
}

// The step becomes its inverse, so that the next rollback redoes it.
void invertStep(fw::Database& db, double upd, double del, double ins) {
    if (upd > 0) {
        // The old copies go first, since the saved rows carry the same keys.
        db.execute(QStringLiteral("DELETE FROM T_SysRollbackTable WHERE sAction = 'upd'"));
        db.execute(QStringLiteral("INSERT INTO T_SysRollbackTable SELECT * FROM "
                                  "T_SysRollbackTableUpd"));
        // Left empty for the next rollback, which may save the same keys again.
        db.execute(QStringLiteral("DELETE FROM T_SysRollbackTableUpd"));
    }
    // The marks ins and del change places by way of 'de'. With key 5 as ins and key 3 as del, 5
    // becomes 'de', 3 becomes 'ins', then 5 becomes 'del'. Without the middle mark both would end
    // up the same.
    if (ins > 0)
        db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET sAction = 'de' "
                                  "WHERE sAction = 'ins'"));
    if (del > 0)
        db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET sAction = 'ins' "
                                  "WHERE sAction = 'del'"));
    if (ins > 0)
        db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET sAction = 'del' "
                                  "WHERE sAction = 'de'"));
}

} // namespace

// Copies the booking as the log holds it now, so the call belongs before a change or deletion, but
// after an insertion. A key the log does not have adds nothing.
void CProjects::SetRollbackTable(double key, const QString& action) {
    fw::Database& db = mdlMain::ActiveConnection();
    const QString mark = storedAction(action);
    fw::Savepoint step(db);
    // An action that storedAction left alone starts a new step; "cle" does only this and copies
    // nothing.
    if (mark == action)
        db.execute(QStringLiteral("DELETE FROM T_SysRollbackTable"));
    // A booking already in the step keeps the copy taken first.
    if (mark != u"cle")
        db.execute(QStringLiteral("INSERT OR IGNORE INTO T_SysRollbackTable SELECT *, ? FROM "
                                  "T_SysActionLog WHERE TKey = ?"),
                   {mark, qint64(key)});
    step.release();
}

// Does for many bookings what SetRollbackTable does for one. keySelect is set into the statement
// as a subquery: it must yield one column of keys and have no placeholders of its own, since only
// the mark is bound.
void CProjects::SetRollbackTableFor(const QString& keySelect, const QString& action) {
    fw::Database& db = mdlMain::ActiveConnection();
    const QString mark = storedAction(action);
    fw::Savepoint step(db);
    if (mark == action)
        db.execute(QStringLiteral("DELETE FROM T_SysRollbackTable"));
    if (mark != u"cle")
        db.execute(QStringLiteral("INSERT OR IGNORE INTO T_SysRollbackTable SELECT *, ? FROM "
                                  "T_SysActionLog WHERE TKey IN (%1)")
                       .arg(keySelect),
                   {mark});
    step.release();
}

void CProjects::Rollback() {
    fw::Database& db = mdlMain::ActiveConnection();
    // Counted up front, because both helpers need the numbers of the step as it was before its
    // marks are exchanged.
    const double upd = countMarked(db, QStringLiteral("upd"));
    const double del = countMarked(db, QStringLiteral("del"));
    const double ins = countMarked(db, QStringLiteral("ins"));
    if (upd <= 0 && del <= 0 && ins <= 0)
        return;
    // All or nothing: a refused statement leaves bookings and step as they were.
    fw::Savepoint step(db);
    // Undoing reads the marks that inverting rewrites, so the order is fixed.
    undoStep(db, upd, del, ins);
    invertStep(db, upd, del, ins);
    step.release();
}

bool CProjects::IsRollbackAvailable() {
    return mdlMain::ActiveConnection()
               .scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysRollbackTable"))
               .toDouble() > 0;
}
