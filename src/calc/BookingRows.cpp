#include "calc/BookingRows.h"

#include "common/CCast.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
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
    Action
};

const QString kSelect =
    QStringLiteral("SELECT TKey, dProjectKey, sProgram, sStartDate, sProcessingDate, sStartTime, "
                   "sProcessingTime, sEndTime, sTime, dAmount, bAction FROM T_SysActionLog");

QString orDash(const QString& value, const QString& otherwise) {
    return value == QLatin1String("-") ? otherwise : value;
}

} // namespace

QList<BookingRow> ReadBookingRows(const LogQuery& query) {
    ActionLog::EnsureViewIndex();
    SqlPart statement{kSelect, {}};
    statement += query.where();
    statement.text += query.order();
    fw::RecordSet rs = mdlMain::ActiveConnection().select(statement.text, statement.params);
    QList<BookingRow> rows;
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        BookingRow row;
        row.key = rs.idxField(TKey).toDouble();
        row.projectKey = rs.idxField(ProjectKey).toDouble();
        row.action = rs.idxField(Action).toInt() != 0;
        if (row.action)
            row.text = CCast::CastFromDB(rs.idxField(Program).toString());
        row.startDate =
            orDash(rs.idxField(StartDate).toString(), rs.idxField(ProcessingDate).toString());
        row.storedStartTime = rs.idxField(StartTime).toString();
        row.startTime = orDash(row.storedStartTime, rs.idxField(ProcessingTime).toString());
        row.endTime = rs.idxField(EndTime).toString();
        row.time = rs.idxField(Time).toString();
        row.amount = rs.idxField(Amount).toDouble();
        rows << row;
    }
    return rows;
}
