#pragma once

#include <QList>
#include <QString>

#include <functional>

class CProjects;
class LogQuery;

namespace fw {
class Database;
}

// The queries of the action log: the filtered selection of bookings into a CProjects result,
// its sums, and the counts and lookups on it. All values enter the statements as bound
// parameters.
namespace ActionLog {

// Appends the rows numbered fromRow to toRow (from 1, both included; toRow -1: every row) of
// the selection to the ten booking arrays of the result, and keeps the statement in
// mdlMain::sgActionLogSQL and the selection for CountDaysInLog. Throws LogQueryError for a
// filter that cannot be used and fw::DatabaseError for a refused statement.
void GetProgramLogValues(CProjects& result, const LogQuery& query, int fromRow, int toRow);
// The same with the arguments one by one: a project, or a set's member keys "3;7;12".
void GetProgramLogValues(CProjects& result, const QString& project, const QString& projectKeys,
                         bool viewCosts, bool viewExchanges, bool actionsOnly, bool programsOnly,
                         bool orderByName, bool dateASC, const QString& orderBy,
                         const QString& filterValue, const QString& filterDate1,
                         const QString& filterDate2, int fromRow, int toRow,
                         const QString& startDateView, const QString& startTimeView,
                         const QString& endTimeView);
// Every row of the selection in its order, a stretch of at most batch rows at a time, each
// handed to onBatch in a result that holds that stretch only: the whole selection never stands
// in memory. Keeps the selection as GetProgramLogValues does. What onBatch throws ends the
// reading and goes on to the caller.
void ForEachProgramLogBatch(const LogQuery& query, int batch,
                            const std::function<void(const CProjects&)>& onBatch);

// The indexes of a project's bookings in the list's order and in the order of each heading, so a
// page is read without sorting the whole action log, of what the totals add up, so they are
// summed without reading the bookings, and of the bookings whose shown date is not their kept
// day; made once in a database that lacks them.
void EnsureViewIndex();
// Leaves the database as a started program works on it: the view indexes and the kept sums with
// their triggers, made where missing (a file of an earlier version, a dropped trigger), in one
// step that is committed at once, so a file is migrated once and a migration cut off by a kill
// is made again at the next open. False when the database refused; the lists then read the
// bookings themselves.
bool PrepareViews(fw::Database& db);

// Keeps the selection in mdlMain::sgActionLogSQL and for CountDaysInLog, as a fill that reads
// it through the database's sums does.
void SetLastQuery(const LogQuery& query);
// The selection kept by the last fill; null before the first.
const LogQuery* LastQuery();

// The sum of the amounts of one project under the view's kinds and filter, selected exactly as
// the list selects them; 0 when nothing is selected.
double GetSumAmountProject(const QString& project, bool actionsOnly, bool viewCosts,
                           bool viewExchanges, bool programsOnly, const QString& filterValue,
                           const QString& filterDate1, const QString& filterDate2);
// "Costs" (only costs above 0), "Exchange" (only revenues) or "mixed".
QString GetProjectType(const QString& project);

// Activities and no program time.
bool IsActionsOnlyInProject(const QString& project);
bool IsActionsOnlyInProject(qint64 projectKey);
// Program time and no activities.
bool IsProgramsOnlyInProject(const QString& project);
double CountEntrysInLog(const QString& project, bool all);
// The days (distinct non-empty start dates) of the whole last selection, whatever page of it
// was read; 0 before the first selection.
double CountDaysInLog();
// Appends the bookings of the keys to the booking arrays of the result, in no particular order;
// a key without a booking adds nothing. At most a few hundred keys at a time.
void GetProgramLogValuesOfKeys(CProjects& result, const QList<qint64>& keys);
// Appends the first booking of any project that starts at that date and time.
void GetProgramLogValueWithTime(CProjects& result, const QString& startDate,
                                const QString& startTime);
// The stored start date of the project's booking with the latest date; empty without bookings.
QString GetLastStartDateFromLog(const QString& project);
// The first and the last booking of the project by date, then end time; 0 without bookings.
double GetFirstTkeyFromLogOrderByDate(const QString& project);
double GetLastTkeyFromLogOrderByDate(const QString& project);

} // namespace ActionLog
