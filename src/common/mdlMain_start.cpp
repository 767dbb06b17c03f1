/*
 * Defines the shared start variables with the values they hold until first assigned.
 */
#include "common/mdlMain_start.h"

namespace mdlMain {

int igScrollPage = 1;
bool bgDateASC = true;
bool bgFirstStart = false;
int igLastRowInProjectSwitcher = -1;
bool bgAlertOnBudget = false;
bool bgAlertBeforeBudgetEnds = false;

} // namespace mdlMain
