#pragma once

namespace mdlMain {

// The start state, set by the two start stages.
extern int igScrollPage;
extern bool bgDateASC;
// True from the first start stage until the second has filled the plug-in menu; activation and
// deactivation do nothing meanwhile.
extern bool bgFirstStart;
extern int igLastRowInProjectSwitcher;
extern bool bgAlertOnBudget;
extern bool bgAlertBeforeBudgetEnds;

} // namespace mdlMain
