/*
 * Writes bookings to the action log: an insert starts one with zero length, and a later close
 * gives it its end, length and price. AddInProgramLog is the way in and turns exceptions into a
 * message and false; WriteInProgramLog puts the work into one savepoint and chooses between
 * InsertBooking and CloseBooking. Closing works by key, or with key 0 on the newest booking.
 */
#include "db/CProjects.h"

#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "db/BookingRules.h"
#include "db/CDictionary.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Savepoint.h"

#include <QDateTime>

namespace {

using BookingRules::readStartDate;
using BookingRules::withTwoDigitHour;

// The booking to close: the one with the key, or for key 0 the newest of the whole log.
fw::RecordSet selectBookingToClose(double key) {
    fw::Database& db = mdlMain::ActiveConnection();
    if (key != 0)
        return db.select(
            QStringLiteral(
                "SELECT TKey, sStartDate, sStartTime FROM T_SysActionLog WHERE TKey = ?"),
            {qint64(key)});
    // Aggregates without GROUP BY give one row even for an empty log, with NULL in its fields, so
    // the eof check in CloseBooking only catches unknown keys. The kind and the end are selected
    // here alone, as skipsNewest needs them only for key 0.
    return db.select(QStringLiteral(
        "SELECT MAX(TKey) AS TKey, MAX(sStartDate) AS sStartDate, MAX(sStartTime) AS sStartTime, "
        "MAX(bAction) AS bAction, "
        "MAX(sEndTime) AS sEndTime FROM T_SysActionLog WHERE TKey = (SELECT MAX(TKey) AS TKey "
        "FROM T_SysActionLog)"));
}

// The newest booking is closed as an activity, or as money, only when the caller says so.
bool skipsNewest(const fw::RecordSet& newest, const QString& endTime, bool isAction) {
    if (!isAction && newest.boolean(QStringLiteral("bAction")))
        return true;
    // An end of "-" stands for money. If the newest booking has it, a call with the end "14:30:00"
    // leaves it alone, while a call with "-" goes on.
    return endTime != QStringLiteral("-") &&
           newest.text(QStringLiteral("sEndTime")) == QStringLiteral("-");
}

} // namespace

// The last parameter is not used.
bool CProjects::AddInProgramLog(const QString& project, double key, const QString& text,
                                const QString& startDate, const QString& startTime,
                                const QString& endTime, const QString& time, double amount,
                                bool isAction, bool close, bool) {
    try {
        WriteInProgramLog(project, key, text, startDate, startTime, endTime, time, amount, isAction,
                          close);
        // Means that nothing was thrown, not that a row changed: a close that finds no booking or
        // skips the newest one also ends here.
        return true;
    } catch (const std::exception&) {
        mdlMain::ErrorDialog(
            10000, QStringLiteral("Problem beim Eintrag der Buchung im Aktionslog! / ") + text, {});
        return false;
    }
}

void CProjects::WriteInProgramLog(const QString& project, double key, const QString& text,
                                  const QString& startDate, const QString& startTime,
                                  const QString& endTime, const QString& time, double amount,
                                  bool isAction, bool close) {
    // A refused booking leaves every table as it was, the rollback step's copies too.
    fw::Savepoint booking(mdlMain::ActiveConnection());
    const QString start = withTwoDigitHour(startTime);
    const QString end = withTwoDigitHour(endTime);
    // Each way uses only part of the arguments: a close ignores startDate, an insert ignores key
    // and time.
    if (close)
        CloseBooking(project, key, text, start, end, time, amount, isAction);
    else
        InsertBooking(project, text, startDate, start, end, amount, isAction);
    booking.release();
}

void CProjects::InsertBooking(const QString& project, const QString& text, const QString& startDate,
                              const QString& startTime, const QString& endTime, double amount,
                              bool isAction) {
    // Read once, so that the start date and the processing stamp belong to the same day even
    // around midnight.
    const QDateTime now = fw::Clock::now();
    // A start date of "-" stands for today.
    const QString dateText = startDate == QStringLiteral("-")
                                 ? mdlMain::FormatDateToGerman(now.date(), false)
                                 : startDate;
    const double projectKey = GetProjectKey(project);
    const double key = GetNewTKey(QStringLiteral("T_SysActionLog"));
    // Has to happen before the new key is used. Otherwise a step that still holds this key for a
    // deleted booking would take the new one for it, and INSERT OR IGNORE would refuse the new
    // booking's own copy.
    MoveRollbackCopy(key);
    // Both the text date and daStartDate are made from this value, so they name the same day.
    const QString shortDate = mdlMain::FormatDateToGerman(readStartDate(dateText), false);
    const ProcessingStamp stamp = ProcessingStamp::of(now);
    // bIgnoreProgram is left out and stays NULL until CloseBooking sets it.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, "
                       "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                       "bAction, daStartDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {qint64(key), stamp.date, stamp.time, projectKey, CastToDB(text), CastToDB(shortDate),
         startTime, endTime, QStringLiteral("00:00:00"), amount, isAction ? 1 : 0,
         mdlMain::FormatDateToSystemDB(shortDate)});
    CDictionary().ParseAndAddWords(text, false);
}

// A rollback copy that holds the new booking's key moves out of the way first.
void CProjects::MoveRollbackCopy(double key) {
    fw::Database& db = mdlMain::ActiveConnection();
    const int copies =
        db.scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysRollbackTable WHERE TKey = ?"),
                  {qint64(key)})
            .toInt();
    if (copies == 0)
        return;
    // Chosen by the rollback table's keys alone. Should the log reach this key before the
    // rollback, moveClashingCopies gives a deleted booking's copy yet another one.
    const double moved = GetNewTKey(QStringLiteral("T_SysRollbackTable")) + 1;
    db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET TKey = ? WHERE TKey = ?"),
               {qint64(moved), qint64(key)});
}

void CProjects::CloseBooking(const QString& project, double key, const QString& text,
                             const QString& startTime, const QString& endTime, QString time,
                             double amount, bool isAction) {
    fw::RecordSet row = selectBookingToClose(key);
    if (row.eof())
        return; // no booking has that key
    if (key == 0) {
        if (skipsNewest(row, endTime, isAction))
            return;
        // From here on the newest booking is handled like one named by its key.
        key = row.number(QStringLiteral("TKey"));
    }
    // Without a length handed over, the time that passed from the stored start on its date.
    if (time.isEmpty())
        time = CTime::GetFormatedTimeFromSeconds(
            int(WallClock::passedSeconds(CastFromDB(row.text(QStringLiteral("sStartDate"))),
                                         row.text(QStringLiteral("sStartTime")), endTime)),
            false);
    // Taken from the text, so the price rests on the same length that is stored, whether it was
    // handed over or worked out.
    const int seconds = CTime::GetSecondsFromFormatedTime(time);
    // Priced by the project handed over, not by the one stored in the row, so the caller has to
    // name the booking's own project, as RepairAfterACrash does. The text only serves the pricing
    // here: sProgram is not rewritten.
    const BookingRules::Price price =
        BookingRules::Prices(GetProjectKey(project)).of(text, endTime, seconds, amount);
    const ProcessingStamp stamp = ProcessingStamp::now();
    QString sql =
        QStringLiteral("UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?");
    QVariantList params{stamp.date, stamp.time};
    // An empty start keeps the stored one; the repair methods close bookings this way.
    if (!startTime.isEmpty()) {
        sql += QStringLiteral(", sStartTime = ?");
        params << startTime;
    }
    sql += QStringLiteral(", sEndTime = ?, sTime = ?, dAmount = ?, bAction = ?, bIgnoreProgram = "
                          "? WHERE TKey = ?");
    // The values must follow the order of the placeholders: stamp, the optional start, the end and
    // the rest, with the key last.
    params << endTime << time << price.amount << (isAction ? 1 : 0) << (price.ignore ? 1 : 0)
           << qint64(key);
    mdlMain::ActiveConnection().execute(sql, params);
}
