/*
 * Puts the VAT rate in force into dgTaxes and copies a price master's list and settings to another
 * project. For a single project the rate comes from its own key; for a project set the set's VAT
 * is stored first and dgTaxes then gets the global rate.
 */
#include "prices/mdlMain_prices.h"

#include "common/mdlMain_amounts.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/LogTotals.h"
#include "projects/mdlMain_projects.h"

namespace mdlMain {

namespace {

// The global rate as stored now, not as loaded at start.
double storedGlobalRate() {
    // A new CPrefs is loaded on each call, so a rate changed since the start is picked up.
    CPrefs prefs;
    prefs.GetProgramOptions();
    return prefs.dTaxes;
}

void copyPrograms(double masterKey, double projectKey) {
    CPrefs master;
    master.GetAvailiblePrograms(masterKey);
    // Name, price and ignore flag of a program share one index, starting at 1.
    for (int i = 1; i < master.sProgramName.size(); ++i)
        CPrefs().AddProgram(master.sProgramName[i], master.dPrice[i], master.bIgnoreProgram[i],
                            projectKey, false);
}

} // namespace

double ProjectTaxRate(const QString& project) {
    return ProjectVatRate(GetProjectKey(project));
}

void SetTaxes(const QString& project, const QString& projectSet) {
    // A set takes precedence: when one is named, the project argument is not used.
    if (!projectSet.isEmpty()) {
        SetTaxesOfSet(projectSet);
        return;
    }
    dgTaxes = ProjectTaxRate(project);
}

SetVat SetTaxesOfSet(const QString& projectSet) {
    const SetVat vat = SetVat::ofView(projectSet);
    StoreSetVat(vat);
    dgTaxes = storedGlobalRate();
    return vat;
}

void CopyPricesFromMaster(const QString& project) {
    CProjects projects;
    const QString master = projects.GetPriceMaster();
    // Without a master the call ends before anything of the project is changed.
    if (master.isEmpty())
        return;
    const double masterKey = projects.GetProjectKey(master);
    const double projectKey = projects.GetProjectKey(project);
    copyPrograms(masterKey, projectKey);
    projects.SetLogAll(project, projects.GetLogAll(master));
    // The price travels as an amount text with the German decimal comma, like every stored price.
    const QString price =
        QString::number(LoadOptionDouble(masterKey, QStringLiteral("ProjectPrice")), 'f', 2);
    // A master price of 47.5 becomes "47.50" with two decimals and is stored as "47,50".
    SaveOption(projectKey, QStringLiteral("ProjectPrice"), QStringLiteral("Null"),
               QStringLiteral("Null"), FormatAmountToGerman(price));
    SaveOption(projectKey, QStringLiteral("ProjectTaxes"), QStringLiteral("Null"),
               QStringLiteral("Null"),
               QString::number(LoadOptionDouble(masterKey, QStringLiteral("ProjectTaxes"))));
}

} // namespace mdlMain
