/*
 * Stages bookings in one database table, so that they can be counted before they go into a
 * project's log. An import clears the table, adds its rows, counts them and then books them.
 * Booking removes nothing, so without the clearing an earlier import's rows would be booked again.
 */
#include "exchange/ImportTable.h"

#include "common/CCast.h"
#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

void ImportTable::ClearImportTable() {
    mdlMain::ActiveConnection().execute(QStringLiteral("DELETE FROM T_SysImport"));
}

void ImportTable::AddInImportTable(const QString& text, const QString& date, const QString& start,
                                   const QString& end, const QString& duration, double amount,
                                   bool isAction) {
    // daStartDate is formed from the date as given, not from its escaped form.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysImport (sProgram, sStartDate, sStartTime, sEndTime, "
                       "sTime, dAmount, bAction, daStartDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {CCast::CastToDB(text), CCast::CastToDB(date), start, end, duration, amount,
         isAction ? 1 : 0, mdlMain::FormatDateToSystemDB(date)});
}

double ImportTable::CountValuesInImportTable() {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysImport"))
        .toLongLong();
}

void ImportTable::AddDataFromImportTable(const QString& project, bool sync) {
    // Sorting by text ignores the date: "09:30:00 Uhr" of a later day comes before "10:00:00 Uhr"
    // of an earlier one.
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction "
                       "FROM T_SysImport ORDER BY sEndTime"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString text = rs.text(QStringLiteral("sProgram"));
        const QString date = rs.text(QStringLiteral("sStartDate"));
        const QString start = rs.text(QStringLiteral("sStartTime"));
        const QString end = rs.text(QStringLiteral("sEndTime"));
        const QString duration = rs.text(QStringLiteral("sTime"));
        const double amount = rs.number(QStringLiteral("dAmount"));
        const bool isAction = rs.boolean(QStringLiteral("bAction"));
        if (sync && CProjects().IsEntryAvailableInProgramLog(project, text, date, start, end,
                                                             duration, amount, isAction))
            continue;
        // A booking takes two calls: date and start with amount 0, then end, duration and the real
        // amount. If the first returns false, the second is left out and the loop goes on.
        if (CProjects().AddInProgramLog(project, 0, text, date, start, QString(), QString(), 0,
                                        isAction, false))
            CProjects().AddInProgramLog(project, 0, text, QString(), QString(), end, duration,
                                        amount, isAction, true);
    }
}
