#include "calc/CalcAnswers.h"

#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "calc/mdlMain_activitywindow.h"
#include "log/LogHooks.h"
#include "recording/RecordingHooks.h"

namespace CalcAnswers {

void install() {
    LogHooks::hooks().CalculateBudgetInProjectWindow.set(
        mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow);
    RecordingHooks::hooks().ShowTemplateWindow.set(mdlMain::ShowTemplateWindow);
}

} // namespace CalcAnswers
