/*
 * Inserts a run of new bookings for one project under consecutive keys. The constructor fixes the
 * first key, frees the announced key range in the rollback table and opens the watched-times
 * phase. Each add then writes one row, and finish closes that phase over the keys really used and
 * passes the collected texts to the dictionary, so it belongs after the last add.
 */
#include "db/BookingBatch.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/mdlMain_dates.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/KeyRule.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"

#include <QDateTime>

namespace {

// Moves each rollback copy that holds one of the keys from first to last above the newest copy,
// in the order of the keys, as the writer moves them one booking at a time: a copy moved onto a
// later key of the range moves again.
void moveRollbackCopies(fw::Database& db, qint64 first, qint64 last) {
    for (qint64 from = first;;) {
        const QVariant clash =
            db.scalar(QStringLiteral("SELECT MIN(TKey) FROM T_SysRollbackTable WHERE TKey "
                                     "BETWEEN ? AND ?"),
                      {from, last});
        if (clash.isNull())
            return;
        const qint64 moved = qint64(KeyRule::nextKey(db, QStringLiteral("T_SysRollbackTable"))) + 1;
        db.execute(QStringLiteral("UPDATE T_SysRollbackTable SET TKey = ? WHERE TKey = ?"),
                   {moved, clash});
        // With keys 10 to 12 and a copy at 10 that moves to 12, the search resumes at 11, finds
        // the copy again and moves it once more; the next search, from 13, matches nothing and MIN
        // gives null, which ends the loop.
        from = clash.toLongLong() + 1;
    }
}

} // namespace

BookingBatch::BookingBatch(const QString& project, int count)
    : m_project(CProjects().GetProjectKey(project)), m_prices(m_project),
      m_stamp(ProcessingStamp::now()),
      m_firstKey(
          qint64(KeyRule::nextKey(mdlMain::ActiveConnection(), QStringLiteral("T_SysActionLog")))),
      m_nextKey(m_firstKey) {
    // Both ends count: first key 100 and count 3 cover 100 to 102. add does not check the count,
    // so it must not be called more often than announced.
    moveRollbackCopies(mdlMain::ActiveConnection(), m_firstKey, m_firstKey + count - 1);
    WatchedTimes::BeginNewBookings(mdlMain::ActiveConnection());
}

const BookingBatch::StartDate& BookingBatch::startDateOf(const QString& text) {
    const auto found = m_dates.constFind(text);
    if (found != m_dates.constEnd())
        return *found;
    const QString dateText = text == QLatin1String("-")
                                 ? mdlMain::FormatDateToGerman(fw::Clock::now().date(), false)
                                 : text;
    const QString shortDate =
        mdlMain::FormatDateToGerman(BookingRules::readStartDate(dateText), false);
    // Cached under the text as given: each distinct text is parsed once, and "-" keeps the day it
    // first got even when the batch runs past midnight.
    return *m_dates.insert(text, {shortDate, mdlMain::FormatDateToSystemDB(shortDate)});
}

bool BookingBatch::add(const QString& text, const QString& startDate, const QString& startTime,
                       const QString& endTime, QString time, double amount, bool isAction) {
    const StartDate& date = startDateOf(startDate);
    const QString start = BookingRules::withTwoDigitHour(startTime);
    const QString end = BookingRules::withTwoDigitHour(endTime);
    // Must precede the price, which is worked out from the seconds of this time.
    if (time.isEmpty())
        time = CTime::GetDifferencesFromTimes(start, end);
    const BookingRules::Price price =
        m_prices.of(text, end, CTime::GetSecondsFromFormatedTime(time), amount);
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, "
                       "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                       "bIgnoreProgram, bAction, daStartDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {m_nextKey++, m_stamp.date, m_stamp.time, m_project, CCast::CastToDB(text),
         CCast::CastToDB(date.shortDate), start, end, time, price.amount, price.ignore ? 1 : 0,
         isAction ? 1 : 0, date.systemDate});
    m_texts << text;
    return price.held;
}

void BookingBatch::finish() {
    // m_nextKey is already one past the last row: after three rows from 100 it is 103, so the
    // range ends at 102. Without any add it is empty, 100 to 99.
    WatchedTimes::EndNewBookings(mdlMain::ActiveConnection(), m_firstKey, m_nextKey - 1);
    CDictionary().AddWordsOfTexts(m_texts);
    m_texts.clear();
}
