#include "calc/mdlKernelExtensionsDesktop_budget.h"

namespace mdlKernelExtensionsDesktop {

// The budget display comes with the budget window; until then there is nothing to update.
void CalculateBudgetInProjectWindow(const QString& /*setName*/, double /*amount*/) {}

} // namespace mdlKernelExtensionsDesktop
