#include "calc/BookingRows.h"

#include "common/CCast.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Row.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"

namespace {

// The columns by position, so a long selection is read without looking up names.
enum Column {
    TKey = 1,
    ProjectKey,
    Program,
    StartDate,
    ProcessingDate,
    StartTime,
    ProcessingTime,
    EndTime,
    Time,
    Amount,
    Action,
    Day,
    Watched
};

const QString kSelect =
    QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, sProcessingDate, sStartTime, "
                   "sProcessingTime, sEndTime, sTime, dAmount, bAction, daStartDate, %1 "
                   "FROM T_SysActionLog")
        .arg(WatchedTimes::Column(QStringLiteral("T_SysActionLog")));

// What the stored text stands for: "-" stands for the other column's text.
QString orDash(const QString& stored, const fw::Row& rs, int otherwise) {
    return stored == QLatin1String("-") ? rs.text(otherwise) : stored;
}

} // namespace

QList<BookingRow> ReadBookingRows(const LogQuery& query) {
    ActionLog::EnsureViewIndex();
    SqlPart statement{kSelect, {}};
    statement += query.where();
    statement.text += query.order();
    QList<BookingRow> rows;
    mdlMain::ActiveConnection().forEachRow(
        statement.text, statement.params, [&rows](const fw::Row& rs) {
            BookingRow row;
            row.key = rs.number(TKey);
            row.projectKey = rs.number(ProjectKey);
            row.action = rs.value(Action).toInt() != 0;
            if (row.action)
                row.text = CCast::CastFromDB(rs.text(Program));
            row.startDate = orDash(rs.text(StartDate), rs, ProcessingDate);
            row.storedStartTime = rs.text(StartTime);
            row.startTime = orDash(row.storedStartTime, rs, ProcessingTime);
            row.endTime = rs.text(EndTime);
            row.time = rs.text(Time);
            row.amount = rs.number(Amount);
            row.day = rs.text(Day);
            row.watched = rs.value(Watched).toInt() != 0;
            rows << std::move(row);
        });
    return rows;
}
