#include "calc/mdlMain_undo.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "db/mdlMain_rollback.h"

namespace mdlMain {

void Rollback() {
    // What the undo changed is recalculated: the whole project where its options changed.
    const bool optionsChanged = RollbackStep();
    const std::optional<QStringList> days = optionsChanged ? std::nullopt : StepDays();
    if (days)
        mdlKernelExtensionsDesktop::CalculateActionTimesOnDays(*days, true);
    else
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
}

} // namespace mdlMain
