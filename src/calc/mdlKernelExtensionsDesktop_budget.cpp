#include "calc/mdlKernelExtensionsDesktop_budget.h"

#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "log/mdlMain_totals.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace mdlMain {

bool bgExportComplete = false;

} // namespace mdlMain

namespace {

struct Budget {
    double amount = 0;
    bool alert = false;
};

int rowOf(const CProjects& projects, const QString& name) {
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        if (projects.sProjects[i] == name)
            return i;
    }
    return 0;
}

// The active project's budget; the budget last found stays when it has no row.
Budget projectBudget() {
    CProjects projects;
    projects.GetAvailibleProjects();
    const int row = rowOf(projects, mdlMain::sgActiveProject);
    if (row == 0)
        return {};
    mdlMain::dgBudget = projects.dBudgets[row];
    if (projects.dBudgets[row] == 0)
        return {};
    return {projects.dBudgets[row], projects.bAlertOnBudgets[row]};
}

// The sum of the members' budgets; the alert is on when any member's is.
Budget setBudget(const QString& setName) {
    CProjectSets set;
    set.GetAvailableProjectSets(setName);
    CProjects projects;
    projects.GetAvailibleProjects();
    Budget budget;
    for (int i = 1; i < set.sProjectNames.size(); ++i) {
        const int row = rowOf(projects, set.sProjectNames[i]);
        if (row == 0)
            continue;
        budget.amount += projects.dBudgets[row];
        mdlMain::dgBudget = budget.amount;
        budget.alert = budget.alert || projects.bAlertOnBudgets[row];
    }
    return budget;
}

// Whole cents, held within the range where a double still counts every cent, so that a hundred
// times the amount stays within a 64-bit integer.
qint64 cents(double amount) {
    constexpr double kLimit = 9e15;
    return std::llround(std::clamp(amount * 100, -kLimit, kLimit));
}

// Whole per cent of the budget used, the fraction dropped. Counted in whole cents: in doubles,
// 110,00 of 110,00 divides to 99,999... and would show 99 %.
qint64 percentage(double amount, double budget) {
    if (!std::isfinite(amount) || !std::isfinite(budget))
        return 0;
    const qint64 budgetCents = cents(budget);
    if (budgetCents == 0)
        return 0;
    return cents(amount) * 100 / budgetCents;
}

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

// Each alert shows once, until the flags are cleared (a budget saved, bookings deleted, a
// project or set made active).
void alert(qint64 percent, bool isSet) {
    if (mdlMain::bgAlertOnBudget || mdlMain::bgExportComplete)
        return;
    if (percent >= 100) {
        mdlMain::bgAlertOnBudget = true;
        message(isSet ? QStringLiteral("Das Budget wurde bei dieser Projektgruppe erreicht!")
                      : QStringLiteral("Das Budget wurde bei diesem Projekt erreicht!"));
    } else if (percent >= 90 && !mdlMain::bgAlertBeforeBudgetEnds) {
        mdlMain::bgAlertBeforeBudgetEnds = true;
        message(
            QStringLiteral("Achtung: Das Budget für dieses Projekt wird bald überschritten sein!"));
    }
}

} // namespace

namespace mdlKernelExtensionsDesktop {

void CalculateBudgetInProjectWindow(const QString& setName, double amount) {
    const Budget budget = setName.isEmpty() ? projectBudget() : setBudget(setName);
    const qint64 percent = percentage(amount, budget.amount);
    MainView::ShowBudgetShare(percent);
    if (budget.alert)
        alert(percent, !setName.isEmpty());
    if (percent < 100)
        return;
    mdlMain::bgAlertOnBudget = true;
    mdlMain::SetTextPropertyInProjectSwitcher(mdlMain::sgActiveProject, QString(), true, true, true,
                                              true);
}

} // namespace mdlKernelExtensionsDesktop
