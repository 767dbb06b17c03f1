#include "prices/mdlMain_prices.h"

#include "common/mdlMain_amounts.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"

namespace mdlMain {

bool bgAddProg = false;
QString sgListTaxesInSet;
double dgSumTaxesProjectSet = 0;

void SetTaxes(const QString& /*project*/, const QString& /*projectSet*/) {}

namespace {

void copyPrograms(double masterKey, double projectKey) {
    CPrefs master;
    master.GetAvailiblePrograms(masterKey);
    for (int i = 1; i < master.sProgramName.size(); ++i)
        CPrefs().AddProgram(master.sProgramName[i], master.dPrice[i], master.bIgnoreProgram[i],
                            projectKey, false);
}

} // namespace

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
