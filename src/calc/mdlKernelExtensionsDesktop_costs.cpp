#include "calc/mdlKernelExtensionsDesktop_costs.h"

#include "common/mdlMain_amounts.h"
#include "db/CProjects.h"
#include "db/mdlMain_rollback.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recording.h"

namespace mdlKernelExtensionsDesktop {

// The amount is stored in cents as it will be shown, so rows and totals agree on it.
void AddCosts(const QString& text, double amount) {
    const QString dash = QStringLiteral("-");
    if (!CProjects().AddInProgramLog(mdlMain::sgActiveProject, 0, text, dash, dash, dash, dash,
                                     mdlMain::ComRound(amount), false, false))
        return;
    mdlMain::SetRollback(CProjects().GetLastTKeyFromLog(mdlMain::sgActiveProject),
                         QStringLiteral("ins"));
    AppActivate(false);
}

} // namespace mdlKernelExtensionsDesktop
