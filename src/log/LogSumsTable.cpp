#include "log/LogSumsTable.h"

#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"
#include "log/Log.h"
#include "log/LogQuery.h"

#include <QElapsedTimer>
#include <QStringList>

namespace {

const QString kDays = QStringLiteral("idx_ActionLogSumsDays");
const QStringList kTriggers = {
    QStringLiteral("trg_ActionLogSumsInsert"), QStringLiteral("trg_ActionLogSumsDelete"),
    QStringLiteral("trg_ActionLogSumsUpdate"), QStringLiteral("trg_ActionLogSumsReclass")};

// A booking's kind as the view's conditions see it: the stored flag, whether it is money
// ("-" as end time) and the sign of its amount, each kept with its own value so that the
// conditions on sEndTime, dAmount and bAction give on a row of sums what they give on its
// bookings. row: "NEW.", "OLD." or empty for the table itself.
QString endClass(const QString& row) {
    return QStringLiteral("(CASE WHEN %1sEndTime IS NULL THEN NULL WHEN %1sEndTime = '-' THEN '-' "
                          "ELSE '' END)")
        .arg(row);
}

QString amountClass(const QString& row) {
    return QStringLiteral(
               "(CASE WHEN %1dAmount IS NULL THEN NULL WHEN %1dAmount < 0 THEN -1 ELSE 0 END)")
        .arg(row);
}

QString classKey(const QString& row) {
    return QStringLiteral("quote(%1dProjectKey) || '|' || quote(%1daStartDate) || '|' || "
                          "quote(%1bAction) || '|' || quote(%2) || '|' || quote(%3)")
        .arg(row, endClass(row), amountClass(row));
}

// The columns of a row of sums, as the booking row gives them: key, project, kind.
QString classColumns(const QString& row) {
    return QStringLiteral("%2, %1dProjectKey, %1daStartDate, %1bAction, %3, %4")
        .arg(row, classKey(row), endClass(row), amountClass(row));
}

// Adds the booking row (sign "+") or takes it away (sign "-") where its row of sums exists: every
// booking's does, since the fill and every insert make it.
QString changeRow(const QString& row, const char* sign) {
    return QStringLiteral("UPDATE T_SysActionLogSums SET iRows = iRows %1 1, "
                          "iSeconds = iSeconds %1 %2, iCents = iCents %1 %3 WHERE sClass = %4;")
        .arg(QLatin1String(sign), LogQuery::secondsOfTime(row), LogQuery::centsOfAmount(row),
             classKey(row));
}

// Adds a new booking row, making its row of sums first where needed; the database has no upsert
// yet.
QString addRow(const QString& row) {
    return QStringLiteral("INSERT OR IGNORE INTO T_SysActionLogSums VALUES (%1, 0, 0, 0); %2")
        .arg(classColumns(row), changeRow(row, "+"));
}

// A booking that keeps its project, day and kind moves its seconds and cents within its row.
QString changeWithinRow() {
    return QStringLiteral("UPDATE T_SysActionLogSums SET iSeconds = iSeconds - %1 + %2, "
                          "iCents = iCents - %3 + %4 WHERE sClass = %5;")
        .arg(LogQuery::secondsOfTime(QStringLiteral("OLD.")),
             LogQuery::secondsOfTime(QStringLiteral("NEW.")),
             LogQuery::centsOfAmount(QStringLiteral("OLD.")),
             LogQuery::centsOfAmount(QStringLiteral("NEW.")), classKey(QStringLiteral("NEW.")));
}

// The table, its index and every trigger are there, and the triggers sum as this version does:
// a database kept by an earlier one that rounded the cents otherwise is summed anew.
bool complete(fw::Database& db) {
    const QStringList names = QStringList{QLatin1String(LogSumsTable::kTable), kDays} + kTriggers;
    QVariantList params{kTriggers[0]};
    for (const QString& name : names)
        params << name;
    const QString marks = QStringLiteral("?, ").repeated(int(names.size()) - 1) + QLatin1Char('?');
    fw::RecordSet rs = db.select(
        QStringLiteral("SELECT COUNT(*) AS iCount, MAX(CASE WHEN name = ? THEN sql END) AS sInsert "
                       "FROM sqlite_master WHERE name IN (%1)")
            .arg(marks),
        params);
    return rs.integer(QStringLiteral("iCount")) == names.size() &&
           rs.text(QStringLiteral("sInsert"))
               .contains(LogQuery::centsOfAmount(QStringLiteral("NEW.")));
}

void dropAll(fw::Database& db) {
    for (const QString& trigger : kTriggers)
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS T_SysActionLogSums"));
}

void create(fw::Database& db) {
    fw::Savepoint step(db);
    dropAll(db);
    // The kind's columns carry no type, so each keeps its value exactly as the booking has it.
    db.execute(
        QStringLiteral("CREATE TABLE T_SysActionLogSums (sClass TEXT PRIMARY KEY, "
                       "dProjectKey, daStartDate, bAction, sEndTime, dAmount, iRows INTEGER, "
                       "iSeconds INTEGER, iCents INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T_SysActionLogSums SELECT %1, COUNT(*), SUM(%2), "
                              "SUM(%3) FROM T_SysActionLog GROUP BY 1")
                   .arg(classColumns({}), LogQuery::secondsOfTime(), LogQuery::centsOfAmount()));
    // The days of a project in the list's order with their counts, read without a sort.
    db.execute(QStringLiteral("CREATE INDEX %1 ON T_SysActionLogSums (dProjectKey, daStartDate "
                              "DESC, bAction, sEndTime, dAmount)")
                   .arg(kDays));
    const QString kept =
        QStringLiteral("dProjectKey, daStartDate, bAction, sEndTime, sTime, dAmount");
    const QString same =
        classKey(QStringLiteral("OLD.")) + QLatin1String(" = ") + classKey(QStringLiteral("NEW."));
    db.execute(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON T_SysActionLog BEGIN %2 END")
                   .arg(kTriggers[0], addRow(QStringLiteral("NEW."))));
    db.execute(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON T_SysActionLog BEGIN %2 END")
                   .arg(kTriggers[1], changeRow(QStringLiteral("OLD."), "-")));
    db.execute(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON T_SysActionLog WHEN %3 "
                              "BEGIN %4 END")
                   .arg(kTriggers[2], kept, same, changeWithinRow()));
    db.execute(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON T_SysActionLog WHEN NOT "
                              "(%3) BEGIN %4 %5 END")
                   .arg(kTriggers[3], kept, same, changeRow(QStringLiteral("OLD."), "-"),
                        addRow(QStringLiteral("NEW."))));
    step.release();
}

} // namespace

const char* const LogSumsTable::kTable = "T_SysActionLogSums";

bool LogSumsTable::answers(const LogQuery& query) {
    return query.filter.isEmpty() && !query.hasViewWindow();
}

bool LogSumsTable::ensure(fw::Database& db) {
    try {
        if (complete(db))
            return true;
        qCInfo(lcLog) << "building the kept sums of the action log";
        QElapsedTimer took;
        took.start();
        create(db);
        qCInfo(lcLog) << "kept sums of the action log built in" << took.elapsed() << "ms";
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcLog) << "The kept sums of the action log could not be set up:" << error.what();
        return false;
    }
}

void LogSumsTable::drop(fw::Database& db) {
    fw::Savepoint step(db);
    dropAll(db);
    step.release();
}

void LogSumsTable::rebuild(fw::Database& db) {
    QElapsedTimer took;
    took.start();
    create(db);
    qCInfo(lcLog) << "kept sums of the action log summed anew in" << took.elapsed() << "ms";
}
