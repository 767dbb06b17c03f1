#pragma once

#include <QString>

// The view state of the main window's action log while the program runs.
namespace mdlMain {

// The project whose bookings are recorded and shown.
extern QString sgActiveProject;
// The active target: a single project (sgActiveProject) or a project set. At most one of the two
// names is not empty; an active set is never persisted.
extern QString sgActiveProjectSet;

// The active filter, applied by every fill: free text (alternatives joined by "b&", "*" as
// joker) and two dates (empty, dd.mm.yyyy, or a pattern with "*").
extern QString sgFilterValue;
extern QString sgFilterDate1;
extern QString sgFilterDate2;
// The text filter is one booking text, matched exactly: set by the drill-down into a group of
// the cumulated view by text, cleared by every filter the user sets.
extern bool bgFilterExact;
// The user's own filter, set by the filter window and at opening; the history returns to it.
extern QString sgUserFilterValue;
extern QString sgUserFilterDate1;
extern QString sgUserFilterDate2;

// The view window: one day between two times, when all three are given.
extern QString sgStartDateView;
extern QString sgStartTimeView;
extern QString sgEndTimeView;

// The saved side of the one-step view history.
extern bool bgAggregate;
extern int igAggregate;
extern bool bgCostsOnly;
extern bool bgExchangesOnly;
extern bool bgActionsOnly;
extern bool bgCalcActionsOnly;
extern bool bgActionsWithoutCalcActions;
extern bool bgProgramsOnly;
extern int igMSrcollpage;
extern QString sgStartDateViewMerge;
extern QString sgStartTimeViewMerge;
extern QString sgEndTimeViewMerge;
extern QString sgMFilterValue;
extern bool bgMFilterExact;
extern QString sgMFilterDate1;
extern QString sgMFilterDate2;

// The list's scroll position as the mouse last found it; every refill returns to it.
extern int igLastScrollPositionActionLog;
// The sort of the single-booking list set by a heading click; empty: by date.
extern QString sgOrderBy;
// True while a page is turned: the totals stay as they are.
extern bool bgScroll;

} // namespace mdlMain
