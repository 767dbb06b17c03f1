#include "prices/mdlMain_prices.h"

#include "common/mdlMain_amounts.h"
#include "db/CPrefs.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/ActionLog.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>

namespace mdlMain {

QString sgListTaxesInSet;
double dgSumTaxesProjectSet = 0;
bool bgTaxesWithMwStProjectSet = false;

namespace {

// The global rate as stored now, not as loaded at start.
double storedGlobalRate() {
    CPrefs prefs;
    prefs.GetProgramOptions();
    return prefs.dTaxes;
}

// The kinds and the grouping of the main window's view; all off without a main window.
using View = MainView::Switches;

// A cumulated view by type with one of its two activity filters counts only the members of
// that kind of pricing.
bool memberCounts(const View& view, const QString& member) {
    if (!view.byType || (!view.calcActionsOnly && !view.actionsWithoutCalcActions))
        return true;
    const double calcPrice =
        LoadOptionDouble(CProjects().GetProjectKey(member), QStringLiteral("CalcProjectPrice"));
    return view.calcActionsOnly ? calcPrice > 0 : calcPrice == 0;
}

double memberVat(const View& view, const QString& member, double rate) {
    const double amount = ActionLog::GetSumAmountProject(
        member, view.actionsOnly, view.viewCosts, view.viewExchanges, view.programsOnly,
        sgFilterValue, sgFilterDate1, sgFilterDate2);
    if (LoadOptionInteger(GetProjectKey(member), QStringLiteral("WithMwSt")) == -1) {
        bgTaxesWithMwStProjectSet = true;
        return amount / (rate + 100) * rate;
    }
    return amount / 100 * rate;
}

void setTaxesOfSet(const QString& projectSet) {
    dgSumTaxesProjectSet = 0;
    sgListTaxesInSet.clear();
    const View view = MainView::CurrentSwitches();
    CProjectSets sets;
    sets.GetAvailableProjectSets(projectSet);
    for (int i = 1; i < sets.sProjectNames.size(); ++i) {
        const QString& member = sets.sProjectNames[i];
        if (member == CProjectSets::kEmptyMember)
            continue;
        dgTaxes = ProjectTaxRate(member);
        const QString item = QString::number(dgTaxes) + QLatin1String("% ");
        if (!sgListTaxesInSet.split(QLatin1Char(' ')).contains(item.trimmed()))
            sgListTaxesInSet += item;
        if (memberCounts(view, member))
            dgSumTaxesProjectSet += memberVat(view, member, dgTaxes);
    }
    dgTaxes = storedGlobalRate();
}

void copyPrograms(double masterKey, double projectKey) {
    CPrefs master;
    master.GetAvailiblePrograms(masterKey);
    for (int i = 1; i < master.sProgramName.size(); ++i)
        CPrefs().AddProgram(master.sProgramName[i], master.dPrice[i], master.bIgnoreProgram[i],
                            projectKey, false);
}

} // namespace

double ProjectTaxRate(const QString& project) {
    double rate = LoadOptionDouble(GetProjectKey(project), QStringLiteral("ProjectTaxes"));
    if (rate == 0)
        rate = storedGlobalRate();
    return rate == -1 ? 0 : rate;
}

void SetTaxes(const QString& project, const QString& projectSet) {
    if (!projectSet.isEmpty()) {
        setTaxesOfSet(projectSet);
        return;
    }
    dgTaxes = ProjectTaxRate(project);
}

void CopyPricesFromMaster(const QString& project) {
    CProjects projects;
    const QString master = projects.GetPriceMaster();
    if (master.isEmpty())
        return;
    const double masterKey = projects.GetProjectKey(master);
    const double projectKey = projects.GetProjectKey(project);
    copyPrograms(masterKey, projectKey);
    projects.SetLogAll(project, projects.GetLogAll(master));
    // The price travels as an amount text with the German decimal comma, like every stored price.
    const QString price =
        QString::number(LoadOptionDouble(masterKey, QStringLiteral("ProjectPrice")), 'f', 2);
    SaveOption(projectKey, QStringLiteral("ProjectPrice"), QStringLiteral("Null"),
               QStringLiteral("Null"), FormatAmountToGerman(price));
    SaveOption(projectKey, QStringLiteral("ProjectTaxes"), QStringLiteral("Null"),
               QStringLiteral("Null"),
               QString::number(LoadOptionDouble(masterKey, QStringLiteral("ProjectTaxes"))));
}

} // namespace mdlMain
