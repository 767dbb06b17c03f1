/*
 * Registers the budget calculation and two window openers as hooks, so the log and recording code
 * can call them without including calc headers; a call made before install() finds none of these.
 */
#include "calc/CalcAnswers.h"

#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "calc/mdlMain_activitywindow.h"
#include "log/LogHooks.h"
#include "recording/RecordingHooks.h"

namespace CalcAnswers {

void install() {
    LogHooks::hooks().CalculateBudgetInProjectWindow.set(
        mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow);
    RecordingHooks::Hooks& recording = RecordingHooks::hooks();
    recording.ShowTemplateWindow.set(mdlMain::ShowTemplateWindow);
    recording.ShowWatchedTimeWindow.set(mdlMain::ShowWatchedTimeWindow);
}

} // namespace CalcAnswers
