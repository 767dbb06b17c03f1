/*
 * Turns the sums of a view into the total time or total amount as text and keeps each in a global.
 * The sums arrive ready made; the database is asked just for what the precedence icon needs. Time
 * and amount are separate calls, and each updates its own global.
 */
#include "log/mdlMain_totals.h"

#include "common/CCast.h"
#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/ActionLog.h"
#include "log/LogTotals.h"
#include "view/MainView.h"

namespace mdlMain {

double dgBudget = 0;
double dgCompleteAmount = 0;
QString sgCompleteTime;

} // namespace mdlMain

namespace {

struct ViewProjects {
    bool actionsOnly = false; // some project holds activities and no program time
    bool calculating = false; // some project calculates its activities
};

// A key without a project gives an invalid value, which toString turns into empty text.
QString projectName(double projectKey) {
    return CCast::CastFromDB(
        mdlMain::ActiveConnection()
            .scalar(QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey = ?"),
                    {qint64(projectKey)})
            .toString());
}

// Each project of the view is looked at once; a fact once seen is not asked again.
ViewProjects examine(const QList<double>& projectKeys) {
    // Both facts start as false and can only turn true, so the order of the projects does not
    // matter.
    ViewProjects seen;
    for (const double key : projectKeys) {
        if (!seen.actionsOnly) {
            seen.actionsOnly = ActionLog::IsActionsOnlyInProject(projectName(key));
        }
        if (!seen.calculating)
            seen.calculating =
                mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice")) > 0;
    }
    return seen;
}

void showPrecedenceIcon(const LogSums& sums) {
    if (!MainView::Exists())
        return;
    // The projects are examined only when activities won; otherwise both flags stay false and no
    // query is run.
    const ViewProjects seen = sums.activitiesWin ? examine(sums.projectKeys) : ViewProjects{};
    MainView::ShowSumIcon(sums.activitiesWin && !seen.actionsOnly, seen.calculating);
}

} // namespace

namespace mdlKernelExtensionsDesktop {

QString CalculateAllTimeAmount(bool amount, const QString& /*setName*/, const LogSums& sums) {
    // The amount call returns here, before the icon is touched.
    if (amount) {
        mdlMain::dgCompleteAmount = sums.amount;
        return mdlMain::FormatAmount(sums.amount, sums.amount > 0 ? "0.00" : "-0.00");
    }
    showPrecedenceIcon(sums);
    // The global stays empty for a sum of 0, while the caller receives "00:00:00".
    mdlMain::sgCompleteTime =
        sums.seconds > 0 ? CTime::GetFormatedTimeFromSeconds(int(sums.seconds), false) : QString();
    return mdlMain::sgCompleteTime.isEmpty() ? QStringLiteral("00:00:00") : mdlMain::sgCompleteTime;
}

} // namespace mdlKernelExtensionsDesktop
