#include "calc/ActivityRewriter.h"

#include "common/CRound.h"
#include "common/CTime.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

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
    prices.projectPrice = mdlMain::LoadOptionDouble(projectKey, QStringLiteral("ProjectPrice"));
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
    QList<std::pair<QString, QVariant>> columns;
    if (!start.isEmpty())
        columns.append({QStringLiteral("sStartTime"), start});
    columns.append({QStringLiteral("sEndTime"), end});
    columns.append({QStringLiteral("sTime"), time});
    columns.append({QStringLiteral("dAmount"), amount});
    columns.append({QStringLiteral("bAction"), 1});
    columns.append({QStringLiteral("bIgnoreProgram"), ignore ? 1 : 0});
    write(activity.key, columns);
}

void ActivityRewriter::write(double key, const QList<std::pair<QString, QVariant>>& columns) {
    // Every activity of the run is stamped; its values are written only where one of them
    // changes, which spares the indexes on them the work for an activity that stays as it was.
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute(QStringLiteral("UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ? "
                              "WHERE TKey = ?"),
               {m_stamp.date, m_stamp.time, qint64(key)});
    QStringList set, differs;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        set << column + QLatin1String(" = ?");
        differs << column + QLatin1String(" IS NOT ?");
        values << value;
    }
    db.execute(QLatin1String("UPDATE T_SysActionLog SET ") + set.join(QLatin1String(", ")) +
                   QLatin1String(" WHERE TKey = ? AND (") + differs.join(QLatin1String(" OR ")) +
                   QLatin1Char(')'),
               values + QVariantList{qint64(key)} + values);
}
