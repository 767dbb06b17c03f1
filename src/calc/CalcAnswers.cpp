#include "calc/CalcAnswers.h"

#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "log/LogHooks.h"

namespace CalcAnswers {

void install() {
    LogHooks::hooks().CalculateBudgetInProjectWindow.set(
        mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow);
}

} // namespace CalcAnswers
