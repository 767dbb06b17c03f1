#include "log/mdlMain_fills.h"

#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/DatabaseError.h"
#include "fw/ListBox.h"
#include "log/ActionLog.h"
#include "log/Log.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogTargets.h"
#include "log/LogTimeOut.h"
#include "log/LogTotals.h"

namespace {

bool optionOn(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

QList<qint64> memberKeys(const QString& setName) {
    CProjectSets sets;
    sets.GetAvailableProjectSets(setName);
    QList<qint64> keys;
    CProjects projects;
    for (int i = 1; i < sets.sProjectNames.size(); ++i)
        if (sets.sProjectNames[i] != CProjectSets::kEmptyMember)
            keys << qint64(projects.GetProjectKey(sets.sProjectNames[i]));
    return keys;
}

void emptyList(fw::ListBox& list) {
    list.DeleteAllRows();
    list.setScrollPosition(0);
}

// A fill that could not run leaves an empty list, no totals and a message saying why.
void reportFailure(const LogTargets& targets, const QString& message) {
    emptyList(*targets.lstPrograms);
    mdlMain::ClearTotals(targets.totals);
    fw::Cursor::setArrow();
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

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

// Pages of 250 rows, each starting 200 rows after the one before, so that a turned page still
// shows the last rows of the page it left.
int firstRowOfPage(const LogView& view) {
    return (view.scrollPage - 1) * 200 + 1;
}

void startFill(const LogTargets& targets) {
    fw::Cursor::setWatch();
    emptyList(*targets.lstPrograms);
    if (targets.DisplayColumns)
        targets.DisplayColumns();
}

} // namespace

namespace mdlMain {

LogQuery ViewQuery(const LogView& view, const QString& setName, const QString& viewDate,
                   const QString& viewStartTime, const QString& viewEndTime) {
    LogQuery query;
    query.projectKeys = setName.isEmpty()
                            ? QList<qint64>{qint64(CProjects().GetProjectKey(view.activeProject))}
                            : memberKeys(setName);
    query.kinds = {optionOn("FilterViewCosts"), optionOn("FilterViewExchanges"),
                   optionOn("FilterActionsOnly"), optionOn("FilterProgramsOnly")};
    query.filter = {view.filterValue, view.filterDate1, view.filterDate2};
    query.orderBy = view.orderBy;
    query.dateASC = view.dateASC;
    query.viewDate = viewDate;
    query.viewStartTime = viewStartTime;
    query.viewEndTime = viewEndTime;
    return query;
}

QString GetProgramLogType(const CProjects& result, int i) {
    return LogRowWriter({}).kind(result, i);
}

void FillRecordetProgramsSub(const LogTargets& targets, const CProjects& result, int i) {
    LogRowWriter(targets).write(result, i);
}

void FillRecordedPrograms(const LogTargets& targets, const LogView& view, const QString& setName,
                          bool paged, const QString& viewDate, const QString& viewStartTime,
                          const QString& viewEndTime) {
    LogTimeOut timeOut = LogTimeOut::startFill();
    startFill(targets);
    guarded(targets, [&] {
        const bool calcOnly = optionOn("FilterCalcActionsOnly");
        const bool withoutCalc = optionOn("FilterCalcWithoutActionsOnly");
        const LogQuery query = ViewQuery(view, setName, viewDate, viewStartTime, viewEndTime);
        CProjects result;
        // A set without members lists nothing (its totals still come from the empty key list).
        if (setName.isEmpty() || !query.projectKeys.isEmpty())
            ActionLog::GetProgramLogValues(result, query, paged ? firstRowOfPage(view) : 0,
                                           paged ? firstRowOfPage(view) + 249 : -1);
        LogRowWriter writer(targets);
        for (int i = 1; i < result.sPrograms.size(); ++i) {
            if (timeOut.stop())
                break;
            if (calcOnly && writer.kind(result, i) != QLatin1String("CalcAction"))
                continue;
            if (!calcOnly && withoutCalc && writer.kind(result, i) != QLatin1String("Action"))
                continue;
            writer.write(result, i);
        }
        if (bgTimeOutStop) {
            emptyList(*targets.lstPrograms);
            ClearTotals(targets.totals);
        } else if (!view.scroll) {
            SetTimeAmountInProjectWindow(targets.totals, view, setName, query);
        }
    });
    fw::Cursor::setArrow();
}

} // namespace mdlMain
