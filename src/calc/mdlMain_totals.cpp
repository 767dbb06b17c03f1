/*
 * Defines the shared totals, which start at zero and empty.
 */
#include "calc/mdlMain_totals.h"

namespace mdlMain {

double dgBudget = 0;
double dgCompleteAmount = 0;
QString sgCompleteTime;

} // namespace mdlMain
