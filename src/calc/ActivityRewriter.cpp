#include "calc/ActivityRewriter.h"

#include "calc/Log.h"
#include "common/CRound.h"
#include "common/CTime.h"
#include "common/mdlMain_readamount.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

namespace {

const QString kStamp = QStringLiteral(
    "UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ? WHERE TKey = ?");
// The stamp with the values, written only where one of them differs: each takes its values twice,
// to write and to compare.
const QString kValues = QStringLiteral(
    "UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, sEndTime = ?, "
    "sTime = ?, dAmount = ?, bAction = 1, bIgnoreProgram = ? WHERE TKey = ? AND (sEndTime IS "
    "NOT ? OR sTime IS NOT ? OR dAmount IS NOT ? OR bAction IS NOT 1 OR bIgnoreProgram IS NOT ?)");
const QString kValuesAndStart = QStringLiteral(
    "UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, sStartTime = ?, "
    "sEndTime = ?, sTime = ?, dAmount = ?, bAction = 1, bIgnoreProgram = ? WHERE TKey = ? AND "
    "(sStartTime IS NOT ? OR sEndTime IS NOT ? OR sTime IS NOT ? OR dAmount IS NOT ? OR "
    "bAction IS NOT 1 OR bIgnoreProgram IS NOT ?)");

// Time and amount with the stamp, for an activity that keeps its start, end and kind: the
// indexes on those are left alone.
const QString kTimeAndAmount = QStringLiteral(
    "UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, sTime = ?, dAmount = ?, "
    "bIgnoreProgram = ? WHERE TKey = ? AND sEndTime IS ? AND bAction IS 1");

} // namespace

const ActivityRewriter::Prices& ActivityRewriter::pricesOf(double projectKey) {
    const auto found = m_prices.constFind(projectKey);
    if (found != m_prices.constEnd())
        return *found;
    CPrefs programs;
    programs.GetAvailiblePrograms(projectKey);
    Prices prices;
    // Where two entries share a name, the later one counts, as for a single booking.
    for (int i = 1; i < programs.sProgramName.size(); ++i)
        prices.programs.insert(programs.sProgramName[i].toCaseFolded(),
                               {programs.dPrice[i], programs.bIgnoreProgram[i]});
    prices.projectPrice =
        m_known && m_known->projectKey == projectKey
            ? m_known->price
            : mdlMain::LoadOptionDouble(projectKey, QStringLiteral("ProjectPrice"));
    return *m_prices.insert(projectKey, prices);
}

void ActivityRewriter::rewrite(const Activity& activity, const QString& start, const QString& end,
                               QString time, double amount) {
    if (time.isEmpty())
        time = CTime::GetDifferencesFromTimes(activity.storedStart, end);
    const int seconds = CTime::GetSecondsFromFormatedTime(time);
    const Prices& prices = pricesOf(activity.projectKey);
    bool ignore = false;
    const auto listed = prices.programs.constFind(activity.text.toCaseFolded());
    if (listed != prices.programs.constEnd()) {
        if (!listed->ignore)
            amount = CRound::NewCommercialRound(listed->perHour / 60 / 60 * seconds);
        ignore = listed->ignore;
    }
    if (amount == 0)
        amount = CRound::NewCommercialRound(prices.projectPrice / 60 / 60 * seconds);
    if (!mdlMain::IsWithinLargestAmount(amount)) {
        qCWarning(lcCalc) << "activity" << activity.text << "held at the largest amount:" << amount;
        amount = mdlMain::HeldToLargestAmount(amount);
    }
    QVariantList values{end, time, amount, ignore ? 1 : 0};
    if (writeTimeAndAmount(activity, start, end, values))
        return;
    if (!start.isEmpty())
        values.prepend(start);
    // Every activity of the run is stamped: with its values in one statement where one of them
    // changes, alone where none does, which spares the indexes on them the work.
    fw::Database& db = mdlMain::ActiveConnection();
    const QVariantList stamp{m_stamp.date, m_stamp.time};
    const qint64 key = qint64(activity.key);
    db.execute(start.isEmpty() ? kValues : kValuesAndStart,
               stamp + values + QVariantList{key} + values);
    if (db.changes() == 0)
        db.execute(kStamp, stamp + QVariantList{key});
}

// Taken only where the run's reading says that time or amount change and nothing else: the
// statement checks start, end and kind itself, so a reading that is out of date writes nothing.
bool ActivityRewriter::writeTimeAndAmount(const Activity& activity, const QString& start,
                                          const QString& end, const QVariantList& values) {
    const std::optional<Stored>& stored = activity.stored;
    if (!stored || end != stored->end || (!start.isEmpty() && start != activity.storedStart))
        return false;
    const QString time = values[1].toString();
    if (time == stored->time && values[2].toDouble() == stored->amount)
        return false;
    QString sql = kTimeAndAmount;
    QVariantList params{m_stamp.date, m_stamp.time,         values[1], values[2],
                        values[3],    qint64(activity.key), end};
    if (!start.isEmpty()) {
        sql += QStringLiteral(" AND sStartTime IS ?");
        params << start;
    }
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute(sql, params);
    return db.changes() == 1;
}
