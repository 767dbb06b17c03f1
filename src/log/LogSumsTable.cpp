#include "log/LogSumsTable.h"

#include "fw/Database.h"
#include "fw/Savepoint.h"
#include "log/Log.h"
#include "log/LogKeptTable.h"
#include "log/LogQuery.h"

#include <QElapsedTimer>

namespace {

// The booking's project and text follow the text that orders the bookings; as that ends in the
// booking's unique key, they never change which booking is the greatest.
QString lastOfDay(const QString& row) {
    return LogSumsTable::lastBooking(true, row) +
           QStringLiteral(" || char(1) || IFNULL(%1dProjectKey, '') || char(1) || "
                          "IFNULL(%1sProgram, '')")
               .arg(row);
}

QString lastOfProgram(const QString& row) {
    return LogSumsTable::lastBooking(false, row);
}

QString startDate(const QString& row) {
    return row + QLatin1String("daStartDate");
}

QString endTime(const QString& row) {
    return row + QLatin1String("sEndTime");
}

QString amount(const QString& row) {
    return row + QLatin1String("dAmount");
}

// By project, day and kind: the totals, the day count and the groups of days, weeks, months and
// years. The index gives the days of a project in the list's order with their counts, read
// without a sort.
const LogKeptTable& days() {
    static const LogKeptTable table(
        QLatin1String(LogSumsTable::kTable), QStringLiteral("daStartDate"),
        QStringLiteral("idx_ActionLogSumsDays (dProjectKey, daStartDate DESC, bAction, sEndTime, "
                       "dAmount)"),
        {QStringLiteral("trg_ActionLogSumsInsert"), QStringLiteral("trg_ActionLogSumsDelete"),
         QStringLiteral("trg_ActionLogSumsUpdate"), QStringLiteral("trg_ActionLogSumsReclass")},
        {{QStringLiteral("sLast"), lastOfDay, true, QStringLiteral("sProgram")}});
    return table;
}

// By project, text and kind: the groups by text and by kind, each with its last booking, its
// latest day and the least end time and amount that order the kinds.
const LogKeptTable& programs() {
    static const LogKeptTable table(
        QLatin1String(LogSumsTable::kProgramTable), QStringLiteral("sProgram"),
        QStringLiteral("idx_ActionLogProgramSums (dProjectKey, sProgram)"),
        {QStringLiteral("trg_ActionLogProgramSumsInsert"),
         QStringLiteral("trg_ActionLogProgramSumsDelete"),
         QStringLiteral("trg_ActionLogProgramSumsUpdate"),
         QStringLiteral("trg_ActionLogProgramSumsReclass")},
        {{QStringLiteral("sLast"), lastOfProgram, true},
         {QStringLiteral("daLatest"), startDate, true},
         {QStringLiteral("sFirstEnd"), endTime, false},
         {QStringLiteral("dFirstAmount"), amount, false}});
    return table;
}

bool complete(fw::Database& db) {
    return days().isComplete(db) && programs().isComplete(db);
}

void dropAll(fw::Database& db) {
    days().drop(db);
    programs().drop(db);
}

// Makes anew the tables that are not there as this version makes them; the others keep their
// sums.
void createMissing(fw::Database& db) {
    fw::Savepoint step(db);
    for (const LogKeptTable* table : {&days(), &programs()}) {
        if (!table->isComplete(db))
            table->create(db);
    }
    step.release();
}

void create(fw::Database& db, int bookingsPerRun) {
    fw::Savepoint step(db);
    days().create(db, bookingsPerRun);
    programs().create(db, bookingsPerRun);
    step.release();
}

} // namespace

const char* const LogSumsTable::kTable = "T_SysActionLogSums";
const char* const LogSumsTable::kProgramTable = "T_SysActionLogProgramSums";

QString LogSumsTable::lastBooking(bool byDay, const QString& row) {
    const QString key = QStringLiteral("printf('%020d', %1TKey)").arg(row);
    if (!byDay)
        return key;
    return QStringLiteral("IFNULL(%1daStartDate, '') || char(1) || IFNULL(%1sEndTime, '') || "
                          "char(1) || IFNULL(%1bAction, 0) || char(1) || %2")
        .arg(row, key);
}

LogSumsTable::DayLast LogSumsTable::readDayLast(const QString& last) {
    DayLast read;
    QString* const parts[] = {&read.day, &read.endTime, &read.action, &read.key, &read.project};
    qsizetype from = 0;
    for (QString* part : parts) {
        const qsizetype end = last.indexOf(QChar(1), from);
        *part = last.mid(from, end < 0 ? -1 : end - from);
        if (end < 0)
            return read;
        from = end + 1;
    }
    // The text comes last: whatever it holds belongs to it.
    read.text = last.mid(from);
    return read;
}

void LogSumsTable::refresh(fw::Database& db, const LogQuery& query, bool byDay) {
    (byDay ? days() : programs()).refresh(db, query.where());
}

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
        createMissing(db);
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

void LogSumsTable::rebuild(fw::Database& db, int bookingsPerRun) {
    QElapsedTimer took;
    took.start();
    create(db, bookingsPerRun);
    qCInfo(lcLog) << "kept sums of the action log summed anew in" << took.elapsed() << "ms";
}
