#include "log/ActionLog.h"

#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "fw/Row.h"
#include "fw/Savepoint.h"
#include "log/Log.h"
#include "log/LogHeaderIndexes.h"
#include "log/LogKeptDays.h"
#include "log/LogQuery.h"
#include "log/LogState.h"
#include "log/LogSumsTable.h"
#include "log/mdlMain_log.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <optional>

namespace mdlMain {
QString sgActionLogSQL;
bool bgTimeOutDisplayed = false;
int igLastPositionFound = 0;
} // namespace mdlMain

namespace {

// The selection of the last GetProgramLogValues, for the day count.
std::optional<LogQuery>& lastQuery() {
    static std::optional<LogQuery> query;
    return query;
}

// The columns a booking is read from, and their places in a selection, found by name once for
// all of its rows: a search by name for every field costs more than reading it.
enum BookingColumn {
    kTKey,
    kProjectKey,
    kProgram,
    kStartDate,
    kProcessingDate,
    kStartTime,
    kProcessingTime,
    kEndTime,
    kTime,
    kAmount,
    kIgnoreProgram,
    kAction,
    kBookingColumns
};

using BookingColumns = std::array<int, kBookingColumns>;

BookingColumns bookingColumns(const QStringList& columns) {
    static const std::array<QString, kBookingColumns> names{QStringLiteral("TKey"),
                                                            QStringLiteral("dProjectKey"),
                                                            QStringLiteral("sProgram"),
                                                            QStringLiteral("sStartDate"),
                                                            QStringLiteral("sProcessingDate"),
                                                            QStringLiteral("sStartTime"),
                                                            QStringLiteral("sProcessingTime"),
                                                            QStringLiteral("sEndTime"),
                                                            QStringLiteral("sTime"),
                                                            QStringLiteral("dAmount"),
                                                            QStringLiteral("bIgnoreProgram"),
                                                            QStringLiteral("bAction")};
    BookingColumns at{};
    for (int column = 0; column < kBookingColumns; ++column) {
        const qsizetype found =
            std::find_if(columns.begin(), columns.end(),
                         [&](const QString& name) {
                             return name.compare(names[column], Qt::CaseInsensitive) == 0;
                         }) -
            columns.begin();
        if (found == columns.size())
            throw fw::DatabaseError(QStringLiteral("no such column: %1").arg(names[column]), 1);
        at[column] = int(found) + 1;
    }
    return at;
}

// Room in the booking arrays of the result for so many rows more.
void reserve(CProjects& result, qsizetype rows) {
    const qsizetype size = result.TKey.size() + rows;
    result.TKey.reserve(size);
    result.dProjectKeys.reserve(size);
    result.sPrograms.reserve(size);
    result.sStartDates.reserve(size);
    result.sStartTimes.reserve(size);
    result.sEndTimes.reserve(size);
    result.sTimes.reserve(size);
    result.dAmounts.reserve(size);
    result.bIgnorePrograms.reserve(size);
    result.bActions.reserve(size);
}

// Empties the booking arrays of the result down to their unused first entry, keeping their room.
void keepPlaceholderOnly(CProjects& result) {
    result.TKey.resize(1);
    result.dProjectKeys.resize(1);
    result.sPrograms.resize(1);
    result.sStartDates.resize(1);
    result.sStartTimes.resize(1);
    result.sEndTimes.resize(1);
    result.sTimes.resize(1);
    result.dAmounts.resize(1);
    result.bIgnorePrograms.resize(1);
    result.bActions.resize(1);
}

// The current row of a RecordSet, read by place as a row read straight from its statement.
struct CurrentRow {
    const fw::RecordSet& rs;

    QString text(int column) const { return rs.idxField(column).toString(); }
    double number(int column) const { return rs.idxField(column).toDouble(); }
    bool boolean(int column) const { return fw::RecordSet::booleanOf(rs.idxField(column)); }
};

// The start of a booking stored without one: when it was booked, or, where that is not known
// either (a database written by another program), the beginning of its day, a time that the
// list shows and the import reads back.
QString startTimeOf(const QString& stored, const QString& processingTime) {
    if (stored != u"-")
        return stored;
    return processingTime.isEmpty() ? QStringLiteral("00:00:00 Uhr") : processingTime;
}

// One booking behind the rows of the result; a cost booked without a date or time shows when
// it was booked.
template <typename Row>
void appendRow(CProjects& result, const Row& row, const BookingColumns& at) {
    const QString startDate = row.text(at[kStartDate]);
    result.TKey << row.number(at[kTKey]);
    result.dProjectKeys << row.number(at[kProjectKey]);
    result.sPrograms << result.CastFromDB(row.text(at[kProgram]));
    result.sStartDates << result.CastFromDB(startDate == u"-" ? row.text(at[kProcessingDate])
                                                              : startDate);
    result.sStartTimes << startTimeOf(row.text(at[kStartTime]), row.text(at[kProcessingTime]));
    result.sEndTimes << row.text(at[kEndTime]);
    result.sTimes << row.text(at[kTime]);
    result.dAmounts << row.number(at[kAmount]);
    result.bIgnorePrograms << row.boolean(at[kIgnoreProgram]);
    result.bActions << row.boolean(at[kAction]);
}

void appendRow(CProjects& result, const fw::RecordSet& rs) {
    appendRow(result, CurrentRow{rs}, bookingColumns(rs.columns()));
}

// Every 50th row of the pages read of one selection, by number, with its sort key: a page further
// on is found from the nearest of them. They hold while the selection and the data stay the
// same.
struct PageMemory {
    QString statement;
    QVariantList params;
    QVariantList state;
    std::optional<bool> undatedRows;
    QMap<int, QVariantList> anchors;
};

constexpr int kAnchorEvery = 50;

PageMemory& pageMemory(const LogQuery& query, fw::Database& db) {
    static PageMemory memory;
    const SqlPart where = query.where();
    const QString statement = where.text + query.order();
    const QVariantList state = LogDataState(db);
    if (memory.statement != statement || memory.params != where.params || memory.state != state)
        memory = {statement, where.params, state, {}, {}};
    return memory;
}

// Whether a page of the selection can be found from a row before it: in the list's own order,
// without undated rows, which would come last and are not found that way.
bool seekable(PageMemory& memory, const LogQuery& query, fw::Database& db) {
    if (!query.seeksFromAnchor())
        return false;
    if (!memory.undatedRows) {
        const SqlPart where = query.where();
        memory.undatedRows = db.scalar(QLatin1String("SELECT EXISTS (SELECT 1 FROM "
                                                     "T_SysActionLog") +
                                           where.text + QLatin1String(" AND daStartDate IS NULL)"),
                                       where.params)
                                 .toBool();
    }
    return !*memory.undatedRows;
}

// The nearest remembered row before firstRow.
std::optional<LogAnchor> anchorBefore(PageMemory& memory, int firstRow) {
    auto before = memory.anchors.lowerBound(firstRow);
    if (before == memory.anchors.begin())
        return {};
    --before;
    return LogAnchor{before.key(), before.value()};
}

// The start of the day that holds firstRow: the kept sums count the rows of each day, so the rows
// before that day are not counted one by one. Nothing when the rows before it are none.
std::optional<LogAnchor> dayBefore(const LogQuery& query, int firstRow, fw::Database& db) {
    if (!LogSumsTable::answers(query) || !LogSumsTable::ensure(db))
        return {};
    const SqlPart where = query.where();
    qint64 before = 0;
    for (fw::RecordSet days = db.select(QLatin1String("SELECT daStartDate, TOTAL(iRows) AS "
                                                      "iDayRows FROM ") +
                                            QLatin1String(LogSumsTable::kTable) + where.text +
                                            QLatin1String(" GROUP BY daStartDate ORDER BY "
                                                          "daStartDate DESC"),
                                        where.params);
         !days.eof(); days.moveNext()) {
        const qint64 rows = days.integer(QStringLiteral("iDayRows"));
        if (before + rows >= firstRow)
            return before > 0 ? std::optional<LogAnchor>(LogAnchor{
                                    int(before), {days.field(QStringLiteral("daStartDate"))}})
                              : std::nullopt;
        before += rows;
    }
    return {};
}

// Where the page is sought from: the nearest remembered row, or the start of its day when that
// row lies far before it (right after a change every remembered row is gone).
std::optional<LogAnchor> seekFrom(PageMemory& memory, const LogQuery& query, int firstRow,
                                  fw::Database& db) {
    constexpr int kFarRows = 1000;
    if (!seekable(memory, query, db))
        return {};
    std::optional<LogAnchor> anchor = anchorBefore(memory, firstRow);
    if (anchor && firstRow - anchor->row <= kFarRows)
        return anchor;
    const std::optional<LogAnchor> day = dayBefore(query, firstRow, db);
    return day && (!anchor || day->row > anchor->row) ? day : anchor;
}

void remember(PageMemory& memory, int row, const fw::RecordSet& rs) {
    if (row % kAnchorEvery != 0)
        return;
    const QVariantList key{rs.field(QStringLiteral("daStartDate")),
                           rs.field(QStringLiteral("sEndTime")),
                           rs.field(QStringLiteral("bAction")), rs.field(QStringLiteral("iRowId"))};
    // A sort key with a gap cannot be sought from.
    if (std::none_of(key.begin(), key.end(), [](const QVariant& v) { return v.isNull(); }))
        memory.anchors.insert(row, key);
}

qint64 keyOf(const QString& project) {
    return qint64(CProjects().GetProjectKey(project));
}

qint64 count(const QString& where, const QVariantList& params) {
    return mdlMain::ActiveConnection()
        .scalar(QLatin1String("SELECT COUNT(TKey) FROM T_SysActionLog WHERE ") + where, params)
        .toLongLong();
}

// Whether any booking meets the condition; stops at the first.
bool any(const QString& where, const QVariantList& params) {
    return mdlMain::ActiveConnection()
        .scalar(QLatin1String("SELECT EXISTS (SELECT 1 FROM T_SysActionLog WHERE ") + where +
                    QLatin1Char(')'),
                params)
        .toBool();
}

const QString kPrograms = QStringLiteral("bAction = 0 AND sEndTime <> '-' AND dProjectKey = ?");
const QString kActions = QStringLiteral("bAction = 1 AND dProjectKey = ?");

// Keys of the project's bookings ordered by date, then by the text of the end time.
const QString kByDate = QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ? "
                                       "ORDER BY daStartDate %1, sEndTime %1 LIMIT 1");

// The indexes of the list's order and of what the totals read; made once.
void createViewIndexes(fw::Database& db) {
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ActionLogView ON T_SysActionLog "
                              "(dProjectKey, daStartDate DESC, sEndTime DESC, bAction)"));
    // What the totals and the day count read, so they are worked out from this index alone; by
    // kind, then by day, so that a new booking is filed at the end of its kind and a commit
    // writes few of its pages. Its earlier form, filed by end time, goes.
    db.execute(QStringLiteral("DROP INDEX IF EXISTS idx_ActionLogSums"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ActionLogKinds ON T_SysActionLog "
                              "(dProjectKey, bAction, daStartDate, sEndTime, sTime, dAmount)"));
    // The bookings whose length an earlier version stored negative, which the totals count with
    // the time that passed: few, found without a pass over the others.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ActionLogNegativeTime ON "
                              "T_SysActionLog (dProjectKey) WHERE sTime < '0'"));
    LogHeaderIndexes::ensure(db);
    LogKeptDays::ensureIndex(db);
}

} // namespace

namespace ActionLog {

void EnsureViewIndex() {
    createViewIndexes(mdlMain::ActiveConnection());
}

bool PrepareViews(fw::Database& db) {
    try {
        fw::Savepoint step(db);
        createViewIndexes(db);
        if (!LogSumsTable::ensure(db))
            return false;
        step.release();
        db.commit();
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcLog) << "The action log's views could not be prepared:" << error.what();
        return false;
    }
}

void SetLastQuery(const LogQuery& query) {
    mdlMain::sgActionLogSQL.clear();
    lastQuery() = query;
    mdlMain::sgActionLogSQL = query.select(0, -1).inlined();
}

const LogQuery* LastQuery() {
    return lastQuery() ? &*lastQuery() : nullptr;
}

void GetProgramLogValues(CProjects& result, const LogQuery& query, int fromRow, int toRow) {
    SetLastQuery(query);
    if (toRow != -1 && fromRow > toRow)
        return;
    EnsureViewIndex();
    fw::Database& db = mdlMain::ActiveConnection();
    if (toRow == -1) {
        // Every row is read once, straight from the statement, without a copy of the whole
        // selection.
        const SqlPart statement = query.select(fromRow, toRow);
        const BookingColumns at = bookingColumns(LogQuery::columns());
        db.forEachRow(statement.text, statement.params,
                      [&](const fw::Row& row) { appendRow(result, row, at); });
        return;
    }
    const int firstRow = qMax(fromRow, 1);
    PageMemory& memory = pageMemory(query, db);
    const std::optional<LogAnchor> anchor = seekFrom(memory, query, firstRow, db);
    const SqlPart statement = query.select(fromRow, toRow, anchor ? &*anchor : nullptr);
    int row = firstRow;
    fw::RecordSet rows = db.select(statement.text, statement.params);
    const BookingColumns at = bookingColumns(rows.columns());
    reserve(result, rows.recordCount());
    for (; !rows.eof(); rows.moveNext(), ++row) {
        appendRow(result, CurrentRow{rows}, at);
        remember(memory, row, rows);
    }
}

void ForEachProgramLogBatch(const LogQuery& query, int batch,
                            const std::function<void(const CProjects&)>& onBatch) {
    SetLastQuery(query);
    EnsureViewIndex();
    const SqlPart statement = query.select(0, -1);
    const BookingColumns at = bookingColumns(LogQuery::columns());
    CProjects stretch;
    reserve(stretch, batch);
    const auto handOn = [&] {
        onBatch(stretch);
        keepPlaceholderOnly(stretch);
    };
    mdlMain::ActiveConnection().forEachRow(statement.text, statement.params,
                                           [&](const fw::Row& row) {
                                               appendRow(stretch, row, at);
                                               if (stretch.TKey.size() > batch)
                                                   handOn();
                                           });
    if (stretch.TKey.size() > 1)
        handOn();
}

void GetProgramLogValues(CProjects& result, const QString& project, const QString& projectKeys,
                         bool viewCosts, bool viewExchanges, bool actionsOnly, bool programsOnly,
                         bool orderByName, bool dateASC, const QString& orderBy,
                         const QString& filterValue, const QString& filterDate1,
                         const QString& filterDate2, int fromRow, int toRow,
                         const QString& startDateView, const QString& startTimeView,
                         const QString& endTimeView) {
    LogQuery query;
    query.projectKeys = LogQuery::keysOf(project, projectKeys);
    query.kinds = {viewCosts, viewExchanges, actionsOnly, programsOnly};
    query.filter = {filterValue, filterDate1, filterDate2};
    query.orderByName = orderByName;
    query.dateASC = dateASC;
    query.orderBy = orderBy;
    query.viewDate = startDateView;
    query.viewStartTime = startTimeView;
    query.viewEndTime = endTimeView;
    GetProgramLogValues(result, query, fromRow, toRow);
}

double GetSumAmountProject(const QString& project, bool actionsOnly, bool viewCosts,
                           bool viewExchanges, bool programsOnly, const QString& filterValue,
                           const QString& filterDate1, const QString& filterDate2) {
    LogQuery query;
    query.projectKeys = {keyOf(project)};
    query.kinds = {viewCosts, viewExchanges, actionsOnly, programsOnly};
    query.filter = {filterValue, filterDate1, filterDate2};
    try {
        const SqlPart where = query.where();
        return mdlMain::ActiveConnection()
            .scalar(QLatin1String("SELECT TOTAL(dAmount) FROM T_SysActionLog") + where.text,
                    where.params)
            .toDouble();
    } catch (const LogQueryError& e) {
        qCWarning(lcLog) << "project sum without a usable filter:" << e.message();
    } catch (const fw::DatabaseError& e) {
        qCWarning(lcLog) << "project sum failed:" << e.what();
    }
    return 0;
}

// Each question stops at the first booking that answers it, so a refill of the navigator reads a
// few bookings per project, however many the projects hold.
QString GetProjectType(const QString& project) {
    const QVariantList key{keyOf(project)};
    if (!any(QStringLiteral("dProjectKey = ?"), key) ||
        any(QStringLiteral("dProjectKey = ? AND sTime <> '00:00:00'"), key))
        return QStringLiteral("mixed");
    // Every booking a cost (or every one a revenue): none that is not.
    if (!any(QStringLiteral("dProjectKey = ? AND (sEndTime = '-' AND dAmount > 0) IS NOT 1"), key))
        return QStringLiteral("Costs");
    if (!any(QStringLiteral("dProjectKey = ? AND (sEndTime = '-' AND dAmount < 0) IS NOT 1"), key))
        return QStringLiteral("Exchange");
    return QStringLiteral("mixed");
}

bool IsActionsOnlyInProject(const QString& project) {
    return IsActionsOnlyInProject(keyOf(project));
}

bool IsActionsOnlyInProject(qint64 key) {
    try {
        return !any(kPrograms, {key}) && any(kActions, {key});
    } catch (const fw::DatabaseError& e) {
        qCWarning(lcLog) << "kind of project unknown, taken as not activities only:" << e.what();
        return false;
    }
}

bool IsProgramsOnlyInProject(const QString& project) {
    const qint64 key = keyOf(project);
    return !any(kActions, {key}) && any(kPrograms, {key});
}

// A project's bookings and the days of a view are read from the kept sums where they are
// there, not counted booking by booking; a row of sums whose bookings are gone counts nothing.
double CountEntrysInLog(const QString& project, bool all) {
    if (all)
        return double(count(QStringLiteral("1"), {}));
    fw::Database& db = mdlMain::ActiveConnection();
    if (!LogSumsTable::ensure(db))
        return double(count(QStringLiteral("dProjectKey = ?"), {keyOf(project)}));
    return db
        .scalar(QLatin1String("SELECT TOTAL(iRows) FROM ") + QLatin1String(LogSumsTable::kTable) +
                    QLatin1String(" WHERE dProjectKey = ?"),
                {keyOf(project)})
        .toDouble();
}

double CountDaysInLog() {
    if (!lastQuery())
        return 0;
    fw::Database& db = mdlMain::ActiveConnection();
    const SqlPart where = lastQuery()->where();
    const bool kept = LogSumsTable::answers(*lastQuery()) && LogSumsTable::ensure(db);
    const QString days = kept ? QLatin1String("(SELECT daStartDate, iRows FROM ") +
                                    QLatin1String(LogSumsTable::kTable) + where.text +
                                    QLatin1String(") WHERE iRows > 0")
                              : QLatin1String("T_SysActionLog") + where.text;
    return db
        .scalar(QLatin1String("SELECT COUNT(DISTINCT NULLIF(daStartDate, '')) FROM ") + days,
                where.params)
        .toDouble();
}

void GetProgramLogValuesOfKeys(CProjects& result, const QList<qint64>& keys) {
    if (keys.isEmpty())
        return;
    QVariantList params;
    params.reserve(keys.size());
    for (qint64 key : keys)
        params << key;
    const BookingColumns at = bookingColumns(LogQuery::columns());
    reserve(result, keys.size());
    mdlMain::ActiveConnection().forEachRow(
        QLatin1String("SELECT ") + LogQuery::columns().join(QStringLiteral(", ")) +
            QStringLiteral(" FROM T_SysActionLog WHERE TKey IN (%1)")
                .arg(QStringLiteral("?, ").repeated(keys.size() - 1) + QLatin1Char('?')),
        params, [&](const fw::Row& row) { appendRow(result, row, at); });
}

void GetProgramLogValueWithTime(CProjects& result, const QString& startDate,
                                const QString& startTime) {
    const fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT * FROM T_SysActionLog WHERE sStartDate = ? AND sStartTime = ? "
                       "LIMIT 1"),
        {startDate, startTime});
    if (!rs.eof())
        appendRow(result, rs);
}

QString GetLastStartDateFromLog(const QString& project) {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT sStartDate FROM T_SysActionLog WHERE dProjectKey = ? "
                               "ORDER BY daStartDate DESC LIMIT 1"),
                {keyOf(project)})
        .toString();
}

double GetFirstTkeyFromLogOrderByDate(const QString& project) {
    return mdlMain::ActiveConnection()
        .scalar(kByDate.arg(QStringLiteral("ASC")), {keyOf(project)})
        .toDouble();
}

double GetLastTkeyFromLogOrderByDate(const QString& project) {
    return mdlMain::ActiveConnection()
        .scalar(kByDate.arg(QStringLiteral("DESC")), {keyOf(project)})
        .toDouble();
}

} // namespace ActionLog
