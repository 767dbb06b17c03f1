/*
 * Carries out a copy or move of bookings as one unit. Run checks the target and opens a savepoint;
 * runIn puts the source keys into a key set, newRows computes the rows for the target, and
 * insertRows files them in the log. Rollback entries are registered along the way, and a move then
 * deletes the sources. A booking that cannot be taken over throws Refused, which leaves the
 * savepoint unreleased and reaches the caller as a message text.
 */
#include "mainwindow/copymove/CopyMoveRun.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_readamount.h"
#include "db/BookingRules.h"
#include "db/CProjects.h"
#include "db/KeyRule.h"
#include "db/KeySet.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Savepoint.h"
#include "mainwindow/Log.h"

#include <QHash>
#include <QStringList>

namespace CopyMoveRun {
namespace {

// Has to agree with the number of names in kColumnNames and of values in newRow. With 13 columns a
// statement takes 999 / 13 = 76 rows, that is 988 parameters.
constexpr int kColumns = 13;
// SQLite of this version takes at most 999 parameters per statement.
constexpr int kRowsPerStatement = 999 / kColumns;

// Thrown inside this namespace and caught in Run; the text is meant for the user.
struct Refused {
    QString why;
};

// A start date in the forms the log stores, read once for each date text of a run.
struct StartDate {
    QString shortDate; // dd.mm.yyyy
    QString systemDate;
};
using StartDates = QHash<QString, StartDate>;

// The returned reference points into the hash and may become invalid with the next insertion, so
// it is used for the current row and not kept.
const StartDate& startDateOf(const QString& stored, const QString& program, StartDates& known) {
    const auto found = known.constFind(stored);
    if (found != known.constEnd())
        return *found;
    QDate date;
    // The database error is turned into a refusal that names the booking and the text that could
    // not be read.
    try {
        date = BookingRules::readStartDate(stored);
    } catch (const fw::DatabaseError&) {
        throw Refused{QStringLiteral("Die Buchung \"%1\" hat kein gültiges Datum (\"%2\").")
                          .arg(program, stored)};
    }
    const QString shortDate = mdlMain::FormatDateToGerman(date, false);
    return *known.insert(stored, {shortDate, mdlMain::FormatDateToSystemDB(shortDate)});
}

// The new row of one source booking, with the writer's rules: a cost's missing start date and
// time become its processing date and time, the start date is read and stored as dd.mm.yyyy,
// the hours get two digits, and the target's prices apply;
// a row whose amount would go beyond the largest amount refuses the run.
QVariantList newRow(const fw::RecordSet& source, qint64 key, double target,
                    const BookingRules::Prices& prices, const ProcessingStamp& stamp,
                    StartDates& dates) {
    const auto text = [&](const char* column) { return source.text(QLatin1String(column)); };
    const QString program = CCast::CastFromDB(text("sProgram"));
    // A "-" marks a missing start date; the processing date then takes its place, before the cast
    // and the date check.
    const QString storedDate = CCast::CastFromDB(
        text("sStartDate") == u"-" ? text("sProcessingDate") : text("sStartDate"));
    const StartDate& date = startDateOf(storedDate, program, dates);
    const QString start = BookingRules::withTwoDigitHour(
        text("sStartTime") == u"-" ? text("sProcessingTime") : text("sStartTime"));
    const QString end = BookingRules::withTwoDigitHour(text("sEndTime"));
    // The length is worked out again from the adjusted date and times instead of being copied from
    // the source.
    const QString time = WallClock::shownLength(date.shortDate, start, end, text("sTime"));
    const bool isAction = source.boolean(QStringLiteral("bAction"));
    // The amount follows from the target's prices, the end time and the length in seconds; the
    // source's amount is only an input.
    const BookingRules::Price price =
        prices.of(program, end, CTime::GetSecondsFromFormatedTime(time),
                  source.number(QStringLiteral("dAmount")));
    if (price.held)
        throw Refused{
            mdlMain::BookingBeyondLargestAmountMessage(program, QStringLiteral("im Zielprojekt"))};
    // The values are bound by position, so their order must be that of kColumnNames.
    return {key,
            stamp.date,
            stamp.time,
            target,
            text("sProgram"),
            CCast::CastToDB(date.shortDate),
            start,
            end,
            time,
            price.amount,
            price.ignore ? 1 : 0,
            isAction ? 1 : 0,
            date.systemDate};
}

// Used for the temporary table and for both sides of the INSERT ... SELECT, which keeps the three
// in the same order.
const QString kColumnNames = QStringLiteral(
    "TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
    "sEndTime, sTime, dAmount, bIgnoreProgram, bAction, daStartDate");

// The new rows go into the log in one statement, from a table of the connection that holds
// them first.
void insertRows(fw::Database& db, const QList<QVariantList>& rows) {
    db.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kvht_NewBookings (%1)").arg(kColumnNames));
    // The table lasts as long as the connection, so rows left in it would otherwise be filed
    // again.
    db.execute(QStringLiteral("DELETE FROM temp.kvht_NewBookings"));
    const QString marks =
        QStringLiteral("(") + QStringList(kColumns, QStringLiteral("?")).join(u',') + u')';
    // The last chunk may be shorter: 200 rows go in as 76, 76 and 48.
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const QList<QVariantList> chunk = rows.mid(first, kRowsPerStatement);
        QVariantList params;
        for (const QVariantList& row : chunk)
            params << row;
        db.execute(QStringLiteral("INSERT INTO temp.kvht_NewBookings VALUES ") +
                       QStringList(chunk.size(), marks).join(QStringLiteral(", ")),
                   params);
    }
    // Sorting by rowid files the rows in the order in which they were put into the temporary
    // table.
    db.execute(QStringLiteral("INSERT INTO T_SysActionLog (%1) SELECT %1 FROM "
                              "temp.kvht_NewBookings ORDER BY rowid")
                   .arg(kColumnNames));
    db.execute(QStringLiteral("DELETE FROM temp.kvht_NewBookings"));
}

// The new rows, keyed after the highest key of the log, in the order of the sources.
QList<QVariantList> newRows(fw::Database& db, qint64 count, double target) {
    // One below the next free key, because the loop adds the position plus one: with 501 as next
    // key, last is 500 and the rows get 501, 502 and so on.
    const qint64 last = qint64(KeyRule::nextKey(db, QStringLiteral("T_SysActionLog"))) - 1;
    const BookingRules::Prices prices(target);
    const ProcessingStamp stamp = ProcessingStamp::now();
    StartDates dates;
    QList<QVariantList> rows;
    // The join drops keys that have no booking in the log any more, and iOrder brings the sources
    // back in the order given by the caller.
    fw::RecordSet rs = db.select(QStringLiteral("SELECT a.* FROM T_SysActionLog a JOIN "
                                                "temp.kvht_KeySet k ON a.TKey = k.TKey ORDER BY "
                                                "k.iOrder"));
    for (; !rs.eof(); rs.moveNext())
        rows << newRow(rs, last + rows.size() + 1, target, prices, stamp, dates);
    // Fewer rows than keys means that a source has gone; the whole run is refused rather than
    // handled in part.
    if (rows.size() != count)
        throw Refused{QStringLiteral("Eine der gewählten Buchungen ist nicht mehr vorhanden.")};
    return rows;
}

// Must run inside a savepoint, as it changes the log in several steps. The key list must not be
// empty, because the first new row is read without a check.
void runIn(fw::Database& db, bool copy, const QList<qint64>& keys, double target) {
    KeySet sources(db);
    QList<KeySet::Entry> entries;
    for (const qint64 key : keys)
        entries << KeySet::Entry{key, 0, 0};
    sources.add(entries);
    const QList<QVariantList> rows = newRows(db, sources.count(), target);
    insertRows(db, rows);
    const qint64 first = rows.first().first().toLongLong();
    // The new keys are consecutive, so a range describes them: three rows from 501 on are 501 to
    // 503.
    mdlMain::SetRollbackFor(QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE TKey BETWEEN "
                                           "%1 AND %2")
                                .arg(first)
                                .arg(first + rows.size() - 1),
                            QStringLiteral("ins"));
    // A copy ends here; its sources stay untouched.
    if (copy)
        return;
    // Registered before the DELETE, while the source bookings can still be read from the log.
    mdlMain::SetRollbackFor(KeySet::keys(), QStringLiteral("delAll"));
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey IN (%1)").arg(KeySet::keys()));
}

} // namespace

// The target is checked before the selection, so an unknown project is reported even when no
// bookings are given.
QString Run(bool copy, const QList<qint64>& keys, const QString& target) {
    const double targetKey = CProjects().GetProjectKey(target);
    if (targetKey == 0)
        return QStringLiteral("Das Zielprojekt \"%1\" gibt es nicht.").arg(target);
    // Nothing to do counts as success, and no rollback entry is registered.
    if (keys.isEmpty())
        return {};
    fw::Database& db = mdlMain::ActiveConnection();
    try {
        fw::Savepoint all(db);
        runIn(db, copy, keys, targetKey);
        // Reached only when all steps went through; an exception leaves the block before this
        // call.
        all.release();
    } catch (const Refused& refused) {
        return refused.why;
    } catch (const std::exception& e) {
        // Unlike a refusal, an error from below is also logged here before its text goes back to
        // the caller.
        qCWarning(lcMainwindow) << "copy/move refused by the database:" << e.what();
        return QString::fromUtf8(e.what());
    }
    // The commit comes after the savepoint's block has ended, and is not reached when the run was
    // refused.
    db.commit();
    return {};
}

} // namespace CopyMoveRun
