/*
 * Defines the shared state of the action-log view with its start values: no project, no filter, no
 * view window, and the kind switches off.
 */
#include "view/mdlMain_view.h"

namespace mdlMain {

QString sgActiveProject;
QString sgActiveProjectSet;

QString sgFilterValue;
bool bgFilterExact = false;
QString sgFilterDate1;
QString sgFilterDate2;
QString sgUserFilterValue;
QString sgUserFilterDate1;
QString sgUserFilterDate2;

// MainView::Refresh reads these three at the moment of the call, so they have to be set before it.
QString sgStartDateView;
QString sgStartTimeView;
QString sgEndTimeView;

bool bgAggregate = false;
int igAggregate = 0;
bool bgCostsOnly = false;
bool bgExchangesOnly = false;
bool bgActionsOnly = false;
bool bgCalcActionsOnly = false;
bool bgActionsWithoutCalcActions = false;
bool bgProgramsOnly = false;
int igMSrcollpage = 1;
QString sgStartDateViewMerge;
QString sgStartTimeViewMerge;
QString sgEndTimeViewMerge;
QString sgMFilterValue;
bool bgMFilterExact = false;
QString sgMFilterDate1;
QString sgMFilterDate2;

int igLastScrollPositionActionLog = 0;
QString sgOrderBy;
bool bgScroll = false;

} // namespace mdlMain
