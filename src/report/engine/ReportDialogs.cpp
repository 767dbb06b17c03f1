/*
 * Holds the hooks through which the engine reaches windows it does not know. Each is created at
 * its first call, so registering does not depend on initialisation order.
 */
#include "report/engine/ReportDialogs.h"

#include "report/engine/CReportGenerator.h"

namespace ReportDialogs {

Continue& pickAddress() {
    static Continue hook("frmAddress.Show(bEdit=False)");
    return hook;
}

Continue& askSubject() {
    static Continue hook("frmSubject.Show");
    return hook;
}

fw::Hook<std::unique_ptr<CReportGenerator>()>& makeHighlighter() {
    static fw::Hook<std::unique_ptr<CReportGenerator>()> hook("CReportsSyntaxHighlighting.New");
    return hook;
}

} // namespace ReportDialogs
