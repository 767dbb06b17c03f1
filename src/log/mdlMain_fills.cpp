/*
 * Turns a view of the action log into rows of the main list, either booking by booking or as
 * groups. Both fills run the same course: start the time-out, empty the list, build a LogQuery
 * from the view, write rows through a LogRowWriter, then compute the totals from that same query.
 * The database work runs inside guarded, so a query error ends in an empty list and a message. The
 * query builders can also be called on their own, to get the selection a view stands for without
 * filling anything. Rows, totals and the search position are shared state, so a fill resets them
 * before it reads.
 */
#include "log/mdlMain_fills.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_times.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/Log.h"
#include "log/LogGroups.h"
#include "log/LogQuery.h"
#include "log/LogRow.h"
#include "log/LogRowSink.h"
#include "log/LogRowWriter.h"
#include "log/LogTargets.h"
#include "log/LogTimeOut.h"
#include "log/LogTotals.h"
#include "log/mdlMain_log.h"

#include <QHash>

#include <functional>

namespace {

// An option counts as on at exactly -1; a stored 1 reads as off.
bool optionOn(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

// Turns a set's members into project keys. The result may be empty, which the fills take as a set
// that lists nothing.
QList<qint64> memberKeys(const QString& setName) {
    CProjectSets sets;
    sets.GetAvailableProjectSets(setName);
    QList<qint64> keys;
    CProjects projects;
    // Element 0 is passed over: names start at 1, so a list of size 1 yields no key.
    for (int i = 1; i < sets.sProjectNames.size(); ++i)
        if (sets.sProjectNames[i] != CProjectSets::kEmptyMember)
            keys << qint64(projects.GetProjectKey(sets.sProjectNames[i]));
    return keys;
}

void emptyList(const LogTargets& targets) {
    // Where a row sink is given it stands in for the list widget, which is then left untouched.
    if (targets.rows) {
        targets.rows->clear();
        return;
    }
    targets.lstPrograms->DeleteAllRows();
    targets.lstPrograms->setScrollPosition(0);
}

// A fill that could not run leaves an empty list, no totals and a message saying why.
void reportFailure(const LogTargets& targets, const QString& message) {
    emptyList(targets);
    mdlMain::ClearTotals(targets.totals);
    fw::Cursor::setArrow();
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

// Runs a fill and turns the two expected errors into reportFailure. A LogQueryError brings its own
// text for the user; a database error is logged and wrapped in a German sentence. Exceptions of
// other types pass through.
template <typename Fill> void guarded(const LogTargets& targets, Fill fill) {
    try {
        fill();
    } catch (const LogQueryError& e) {
        reportFailure(targets, e.message());
    } catch (const fw::DatabaseError& e) {
        qCWarning(lcLog) << "action log query failed:" << e.what();
        reportFailure(targets, QStringLiteral("Die Buchungen konnten nicht gelesen werden: %1")
                                   .arg(QString::fromUtf8(e.what())));
    }
}

// A view by day, week, month or year with no kind chosen shows costs, revenues and each
// project's work as the totals count it: its activities, or where it has none in the view, its
// program time.
void defaultKinds(LogQuery& query, int aggregate) {
    LogKinds& k = query.kinds;
    // The comparison relies on week, month and year having values above Day. A single kind already
    // chosen leaves the query as it is.
    if (aggregate < int(Aggregate::Day) || k.costs || k.revenues || k.actions || k.programs)
        return;
    LogRowWriter options({});
    // The sums are taken before any kind is switched on, because their result decides which kinds
    // to switch on.
    const LogSums sums = LogSums::of(query, options);
    k.costs = k.revenues = true;
    if (sums.activitiesWinIn.isEmpty()) {
        k.programs = true;
        return;
    }
    k.actions = true;
    // Example: with projects 3 and 7 in the view and activities winning in 3 alone, actions is set
    // and programsIn receives 7, so project 7 still shows its program time.
    for (double key : sums.projectKeys)
        if (!sums.activitiesWinIn.contains(key))
            k.programsIn << qint64(key);
}

struct SortKey {
    QString key;
    bool ascending = true;
};

// Translates the view's sort text into a group field and a direction. The text must match an entry
// exactly; another one gives the default, an empty key with ascending true.
SortKey sortKeyOf(const QString& orderBy) {
    static const QHash<QString, SortKey> keys{
        {QStringLiteral("daStartDate ASC"), {QStringLiteral("sDate"), true}},
        {QStringLiteral("daStartDate DESC"), {QStringLiteral("sDate"), false}},
        {QStringLiteral("sTime ASC"), {QStringLiteral("sTime"), true}},
        {QStringLiteral("sTime DESC"), {QStringLiteral("sTime"), false}},
        {QStringLiteral("dAmount ASC"), {QStringLiteral("dAmount"), true}},
        {QStringLiteral("dAmount DESC"), {QStringLiteral("dAmount"), false}}};
    return keys.value(orderBy);
}

LogRow groupRow(LogRowWriter& writer, const AggregateRow& group) {
    LogRow row;
    row.cells[0] = group.sAggProgram;
    // Cell 6 of a group holds its price, not a booking key.
    row.tag = mdlMain::kAggregateRow;
    row.picture =
        writer.picture(group.bAggAction, group.dProjectKey, group.sAggEndTime, group.dAggAmount);
    // Groups without a valid aggDate fall back to the start date kept as text.
    row.cells[1] = group.aggDate.isValid() ? writer.dateCell(group.aggDate)
                                           : writer.dateCell(group.sAggStartDate);
    if (writer.startCells())
        row.cells[2] = QStringLiteral("-");
    if (writer.endCells())
        row.cells[3] = QStringLiteral("-");
    row.cells[4] = writer.timeCell(group.sAggTime, true);
    writer.setAmount(row, group.dAggAmount);
    row.cells[6] = writer.silent() ? QStringLiteral("x.xx") : QString::number(group.dAggPrice);
    // The counted values are attached where they differ from the shown ones. A group showing 3600
    // seconds of which 0 count carries both; an equal group carries none.
    if (group.countedSeconds != group.seconds || group.countedAmount != group.dAggAmount)
        row.counted = LogRow::Counted{group.countedSeconds, group.countedAmount};
    return row;
}

// Pages of 250 rows, each starting 200 rows after the one before, so that a turned page still
// shows the last rows of the page it left.
int firstRowOfPage(const LogView& view) {
    // Page 1 starts at row 1, page 2 at 201, page 3 at 401. Pages count from 1; a page 0 would
    // start at -199.
    return (view.scrollPage - 1) * 200 + 1;
}

CProjects pageOf(const LogQuery& query, const LogView& view) {
    CProjects result;
    // Both bounds belong to the page: page 2 reads rows 201 to 450 and repeats 201 to 250 of page
    // 1.
    ActionLog::GetProgramLogValues(result, query, firstRowOfPage(view), firstRowOfPage(view) + 249);
    return result;
}

// The rows of the whole view read at a time: what stands in memory besides the rows made.
constexpr int kRowsPerStretch = 2000;

// Every row of the view, a stretch at a time, until writeRows gives false.
void writeEveryRow(const LogQuery& query, const std::function<bool(const CProjects&)>& writeRows) {
    // The batch callback returns nothing, so this local exception is the way out of the reading.
    // It is caught below and does not reach guarded, which means a stop is not reported as a
    // failure.
    struct Stopped {};
    try {
        ActionLog::ForEachProgramLogBatch(query, kRowsPerStretch, [&](const CProjects& stretch) {
            if (!writeRows(stretch))
                throw Stopped();
        });
    } catch (const Stopped&) {
    }
}

void startFill(const LogTargets& targets, const LogView& view) {
    // A search continues on the rows it searched, not on a new list.
    if (!view.unattended)
        mdlMain::igLastPositionFound = -1;
    // The watch cursor stays until the fill, or reportFailure, sets the arrow again.
    fw::Cursor::setWatch();
    emptyList(targets);
    if (targets.DisplayColumns)
        targets.DisplayColumns();
}

} // namespace

namespace mdlMain {

LogQuery ViewQuery(const LogView& view, const QString& setName, const QString& viewDate,
                   const QString& viewStartTime, const QString& viewEndTime) {
    LogQuery query;
    // Without a set name the selection is the active project alone. With one it is the members,
    // and the list of keys may then be empty.
    query.projectKeys = setName.isEmpty()
                            ? QList<qint64>{qint64(CProjects().GetProjectKey(view.activeProject))}
                            : memberKeys(setName);
    // Kinds given by the view win over the options. The options are read in either case, since
    // value_or evaluates its argument first.
    query.kinds = view.kinds.value_or(
        LogKinds{optionOn("FilterViewCosts"), optionOn("FilterViewExchanges"),
                 optionOn("FilterActionsOnly"), optionOn("FilterProgramsOnly")});
    query.filter = {view.filterValue, view.filterDate1, view.filterDate2, view.filterExact};
    query.orderBy = view.orderBy;
    query.dateASC = view.dateASC;
    query.viewDate = viewDate;
    query.viewStartTime = viewStartTime;
    query.viewEndTime = viewEndTime;
    return query;
}

LogQuery GroupsQuery(const LogView& view, const QString& setName, const QString& viewDate,
                     const QString& viewStartTime, const QString& viewEndTime) {
    LogQuery query = ViewQuery(view, setName, viewDate, viewStartTime, viewEndTime);
    // The user's sort is dropped here, as this order serves the reading that forms the groups. The
    // aggregate fill applies the user's sort afterwards to the finished groups.
    query.orderBy.clear();
    query.orderByName = view.aggregate == int(Aggregate::Booking);
    query.dateASC = view.aggregate != int(Aggregate::Booking);
    if (view.aggregate == int(Aggregate::Type))
        query.orderBy = QStringLiteral("bAction, sEndTime, dAmount");
    // Comes last because it sums over the selection built so far and needs its keys, filter and
    // window.
    defaultKinds(query, view.aggregate);
    return query;
}

LogQuery ShownQuery(const LogView& view, const QString& setName, const QString& viewDate,
                    const QString& viewStartTime, const QString& viewEndTime) {
    // A negative aggregate means booking by booking; 0 and above pick a kind of group.
    return view.aggregate >= 0 ? GroupsQuery(view, setName, viewDate, viewStartTime, viewEndTime)
                               : ViewQuery(view, setName, viewDate, viewStartTime, viewEndTime);
}

QString GetProgramLogType(const CProjects& result, int i) {
    return LogRowWriter({}).kind(result, i);
}

void FillRecordetProgramsSub(const LogTargets& targets, const CProjects& result, int i) {
    // Builds a writer for this one row. The fills keep one writer for all their rows instead.
    LogRowWriter(targets).write(result, i);
}

void FillRecordedPrograms(const LogTargets& targets, const LogView& view, const QString& setName,
                          bool paged, const QString& viewDate, const QString& viewStartTime,
                          const QString& viewEndTime) {
    LogTimeOut timeOut = LogTimeOut::startFill();
    startFill(targets, view);
    guarded(targets, [&] {
        // When both options are on, this one wins: the test for withoutCalc is reached when
        // calcOnly is off.
        const bool calcOnly = optionOn("FilterCalcActionsOnly");
        const bool withoutCalc = optionOn("FilterCalcWithoutActionsOnly");
        const LogQuery query = ViewQuery(view, setName, viewDate, viewStartTime, viewEndTime);
        LogRowWriter writer(targets);
        // False once the user chose to stop.
        const auto writeRows = [&](const CProjects& result) {
            // Bookings of a result start at index 1. The kind filter below works on rows already
            // read, so a page can show fewer than 250 of them.
            for (int i = 1; i < result.sPrograms.size(); ++i) {
                // An unattended fill skips the time-out check, so it cannot be stopped here.
                if (!view.unattended && timeOut.stop())
                    return false;
                if (calcOnly && writer.kind(result, i) != QLatin1String("CalcAction"))
                    continue;
                if (!calcOnly && withoutCalc && writer.kind(result, i) != QLatin1String("Action"))
                    continue;
                writer.write(result, i);
            }
            return true;
        };
        // A set without members lists nothing (its totals still come from the empty key list).
        const bool listed = setName.isEmpty() || !query.projectKeys.isEmpty();
        if (listed && paged)
            writeRows(pageOf(query, view));
        else if (listed)
            writeEveryRow(query, writeRows);
        // A stopped fill throws away the rows it has written, so that a partial list is not taken
        // for the whole view. A turned page leaves the totals alone, as they cover the whole query
        // and have not changed.
        if (bgTimeOutStop) {
            emptyList(targets);
            ClearTotals(targets.totals);
        } else if (!view.scroll && !view.unattended) {
            SetTimeAmountInProjectWindow(targets.totals, view, setName, query);
        }
    });
    fw::Cursor::setArrow();
}

void FillRecordedProgramsAggregate(const LogTargets& targets, const LogView& view,
                                   const QString& setName, const QString& viewDate,
                                   const QString& viewStartTime, const QString& viewEndTime) {
    // The grouped fill reads and groups everything before the first row is added, so its time-out
    // check covers the adding of the rows.
    LogTimeOut timeOut = LogTimeOut::startFill();
    startFill(targets, view);
    guarded(targets, [&] {
        const LogQuery query = GroupsQuery(view, setName, viewDate, viewStartTime, viewEndTime);
        ActionLog::SetLastQuery(query);
        LogRowWriter writer(targets);
        QList<AggregateRow> groups;
        // A set without members has no groups (its totals still come from the empty key list).
        if (setName.isEmpty() || !query.projectKeys.isEmpty())
            groups = FillRecordedProgramsAggregateNSub(query, view.aggregate, writer,
                                                       LogSums::of(query, writer).counted());
        const SortKey sort = sortKeyOf(view.orderBy);
        // Sorting must come before the rows are added, since they are appended in the order of
        // this list.
        FillRecordedProgramsAggregateSort(sort.key, groups, sort.ascending);
        for (const AggregateRow& group : groups) {
            // Unlike the booking fill, a stop keeps the groups added so far and clears the totals
            // alone.
            if (!view.unattended && timeOut.stop())
                break;
            writer.add(groupRow(writer, group));
        }
        // Leaves just the lambda; the arrow cursor is still set after guarded.
        if (view.unattended)
            return;
        if (bgTimeOutStop)
            ClearTotals(targets.totals);
        else
            SetTimeAmountInProjectWindow(targets.totals, view, setName, query);
    });
    fw::Cursor::setArrow();
}

// The range check comes first, so a selection of -1 gives 0. The tag is tested before cell 6 is
// read, because a group's price of 45 would otherwise pass as booking key 45.
qint64 BookingKeyOfRow(const fw::ListBox& list, int row) {
    if (row < 0 || row >= list.ListCount() || list.RowTag(row).toString() == kAggregateRow)
        return 0;
    return list.Cell(row, 6).toLongLong();
}

} // namespace mdlMain
