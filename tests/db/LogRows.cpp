/*
 * Puts projects, prices, log rows and a fixed time into a fresh database for tests and reads
 * single values back. Projects go through CProjects, while prices and log rows are written with
 * plain SQL, so a test can set their values exactly.
 */
#include "db/LogRows.h"

#include "db/CProjects.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

// The clock source outlives the test, so a moment from setNow would reach later tests if it were
// not cleared.
void LogRows::TearDown() {
    fw::Clock::setSource({});
    FreshDatabase::TearDown();
}

double LogRows::addProject(const QString& name) {
    CProjects().AddNewProject(name);
    return CProjects().GetProjectKey(name);
}

void LogRows::addPrice(double projectKey, const QString& program, double price) {
    const qint64 key =
        db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysPrograms").toLongLong();
    db().execute("INSERT INTO T_SysPrograms (TKey, sProcessingDate, sProcessingTime, sProgram, "
                 "dPrice, bIgnoreProgram, dProjectKey) VALUES (?, '', '', ?, ?, 0, ?)",
                 {key, program, price, projectKey});
}

qint64 LogRows::addRow(const Row& row) {
    const qint64 key =
        row.key ? row.key
                : db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
    db().execute(
        "INSERT INTO T_SysActionLog VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
        {key, row.processingDate, row.processingTime, row.projectKey, row.text, row.startDate,
         row.startTime, row.endTime, row.time, row.amount, row.action,
         row.startDate.right(4) + "-" + row.startDate.mid(3, 2) + "-" + row.startDate.left(2)});
    return key;
}

QVariant LogRows::column(const QString& table, qint64 key, const QString& name) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE TKey = ?").arg(name, table), {key});
}

int LogRows::count(const QString& table, const QString& where) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table) +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return db().scalar(sql).toInt();
}

int LogRows::wordCount(const QString& storedWord) {
    return db()
        .scalar("SELECT iCounter FROM T_SysDictionary WHERE sWord = ?", {storedWord})
        .toInt();
}

void LogRows::setNow(const QString& isoMoment) {
    const QDateTime moment = QDateTime::fromString(isoMoment, Qt::ISODate);
    // Captured by value, since the source is called after setNow has returned.
    fw::Clock::setSource([moment] { return moment; });
}
