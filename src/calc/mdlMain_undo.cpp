#include "calc/mdlMain_undo.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "db/mdlMain_rollback.h"

namespace mdlMain {

void Rollback() {
    RollbackStep();
    mdlKernelExtensionsDesktop::CalculateActionTimes(true);
}

} // namespace mdlMain
