#include "db/CProjects.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_times.h"
#include "db/BookingRules.h"
#include "db/CDictionary.h"
#include "db/ProcessingStamp.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "fw/Savepoint.h"

#include <QDate>

namespace {

// Holds a display form global at a fixed value and gives it its old value back.
class FormatOverride {
public:
    FormatOverride(QString& global, const QString& value) : m_global(global), m_old(global) {
        m_global = value;
    }
    ~FormatOverride() { m_global = m_old; }
    FormatOverride(const FormatOverride&) = delete;
    FormatOverride& operator=(const FormatOverride&) = delete;

private:
    QString& m_global;
    QString m_old;
};

QString storedStartDate(const QString& startDate) {
    QString date;
    {
        const FormatOverride form(mdlMain::sgDateFormat, QStringLiteral("30.05.2003"));
        date = mdlMain::FormatDate(startDate);
    }
    QDate parsed;
    if (fw::Regional::readDate(mdlMain::FormatDateToSystem(date), parsed))
        return mdlMain::FormatDateToGerman(parsed, false);
    return date;
}

// The same amount within a cent: a stored amount is a binary fraction, and earlier versions stored
// more than two decimals.
const QString kSameAmount = QStringLiteral("ABS(dAmount - ?) < 0.005");

QString storedTime(const QString& time) {
    const FormatOverride form(mdlMain::sgTimeFormat, QStringLiteral("hh:mm:ss"));
    return mdlMain::FormatTime(time, false);
}

// Only hours, minutes and seconds are stored, without a unit.
QString storedDuration(const QString& time) {
    QString duration = storedTime(time);
    for (const QString& unit :
         {QStringLiteral("Uhr"), QStringLiteral("Std"), QStringLiteral("min.")})
        duration = duration.remove(unit).trimmed();
    return duration;
}

} // namespace

void CProjects::UpdateInProgramLog(double key, const QString& text, const QString& startDate,
                                   const QString& startTime, const QString& endTime,
                                   const QString& time, double amount, bool isAction) {
    const QString start = storedStartDate(startDate);
    const QString from = storedTime(startTime);
    const QString to = storedTime(endTime);
    const QString duration = storedDuration(time);

    const int before = int(sPrograms.size());
    GetProgramLogValue(key);
    CDictionary words;
    if (sPrograms.size() > before)
        words.ParseAndAddWords(sPrograms.last(), true);
    words.ParseAndAddWords(text, false);

    QString action;
    if (to == u"-" && duration == u"00:00:00")
        action = QStringLiteral(", bAction = 0");
    else if (isAction)
        action = QStringLiteral(", bAction = 1");
    const bool watched = WatchedTimes::IsWatched(key);
    const ProcessingStamp stamp = ProcessingStamp::now();
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, "
                       "sProgram = ?, sStartDate = ?, sStartTime = ?, sEndTime = ?, sTime = ?, "
                       "dAmount = ?, daStartDate = ?%1 WHERE TKey = ?")
            .arg(action),
        {stamp.date, stamp.time, CastToDB(text), CastToDB(start), from, to, duration, amount,
         mdlMain::FormatDateToSystemDB(start), qint64(key)});
    // Times of the manual watch set right by hand stay the activity's own.
    if (watched)
        WatchedTimes::Mark(key);
}

void CProjects::UpdateAmountInProgramLog(double key, double amount) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, "
                       "dAmount = ? WHERE TKey = ?"),
        {stamp.date, stamp.time, amount, qint64(key)});
}

void CProjects::GetProgramLogValue(double key) {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT * FROM T_SysActionLog WHERE TKey = ?"), {qint64(key)});
    if (rs.eof())
        return;
    // A cost booked without a date or time shows when it was booked.
    const QString startDate = rs.text(QStringLiteral("sStartDate"));
    const QString startTime = rs.text(QStringLiteral("sStartTime"));
    TKey << rs.number(QStringLiteral("TKey"));
    dProjectKeys << rs.number(QStringLiteral("dProjectKey"));
    sPrograms << CastFromDB(rs.text(QStringLiteral("sProgram")));
    sStartDates << CastFromDB(startDate == u"-" ? rs.text(QStringLiteral("sProcessingDate"))
                                                : startDate);
    sStartTimes << (startTime == u"-" ? rs.text(QStringLiteral("sProcessingTime")) : startTime);
    sEndTimes << rs.text(QStringLiteral("sEndTime"));
    sTimes << rs.text(QStringLiteral("sTime"));
    dAmounts << rs.number(QStringLiteral("dAmount"));
    bIgnorePrograms << rs.boolean(QStringLiteral("bIgnoreProgram"));
    bActions << rs.boolean(QStringLiteral("bAction"));
}

// Walks the keys from the newest down: the project's newest booking is usually among the newest
// of the log, so the search down the key index stops early, where MAX over the project would
// read all its bookings ("+" keeps the planner on the key index).
double CProjects::GetLastTKeyFromLog(const QString& project) {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE +dProjectKey = ? "
                               "ORDER BY TKey DESC LIMIT 1"),
                {qint64(GetProjectKey(project))})
        .toDouble();
}

QString CProjects::GetProjectName(double key) {
    if (key == 0)
        return {};
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey IN "
                               "(SELECT dProjectKey FROM T_SysActionLog WHERE TKey = ?)"),
                {qint64(key)})
        .toString();
}

bool CProjects::IsEntryAvailableInProgramLog(const QString& project, const QString& text,
                                             const QString& startDate, const QString& startTime,
                                             const QString& endTime, const QString& time,
                                             double amount, bool isAction) {
    // A booking without an end (a cost or revenue) keeps its amount on every path, so one of
    // another amount is another booking; the writer may price one with an end afresh.
    const bool keepsAmount = endTime == u"-";
    // The day as SQL date too: the list's index on project and day finds the row.
    static const QString sql =
        QStringLiteral("SELECT sProgram FROM T_SysActionLog WHERE dProjectKey = ? AND "
                       "daStartDate = ? AND sEndTime = ? AND sProgram = ? AND sStartDate = ? AND "
                       "sStartTime = ? AND sTime = ? AND IFNULL(bAction, 0) = ? AND (? OR ") +
        kSameAmount + QStringLiteral(") LIMIT 1");
    return !mdlMain::ActiveConnection()
                .select(sql, {qint64(GetProjectKey(project)),
                              mdlMain::FormatDateToSystemDB(CastFromDB(startDate)),
                              BookingRules::withTwoDigitHour(endTime), CastToDB(text),
                              CastToDB(startDate), BookingRules::withTwoDigitHour(startTime), time,
                              isAction ? 1 : 0, keepsAmount ? 0 : 1, amount})
                .eof();
}

double CProjects::GetNumberOfEntrysInLog(const QString& project) {
    fw::Database& db = mdlMain::ActiveConnection();
    if (project.isEmpty())
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toLongLong();
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = ?"),
                {qint64(GetProjectKey(project))})
        .toLongLong();
}

void CProjects::ClearProgramLog(const QString& project) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = ?"),
        {qint64(GetProjectKey(project))});
}

void CProjects::DeleteInProgramLog(const QString& project, int key, bool isAction) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::RecordSet owner = db.select(
        QStringLiteral("SELECT TKey FROM T_SysProjects WHERE sProject = ?"), {CastToDB(project)});
    if (owner.eof())
        return;
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = ? AND TKey = ? "
                              "AND bAction = ?"),
               {owner.integer(QStringLiteral("TKey")), key, isAction ? 1 : 0});
}

void CProjects::DeleteAllPrograms(const QString& project, const QString& /*databaseFolder*/) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint both(db);
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = ? "
                              "AND sEndTime <> '-' AND bAction = 0"),
               {qint64(GetProjectKey(project))});
    CDictionary().DeleteAllProgramsProcess();
    both.release();
    db.commit();
    db.execute(QStringLiteral("VACUUM;"));
}

void CProjects::CompactVDBs(bool, bool, const QString&) {}
