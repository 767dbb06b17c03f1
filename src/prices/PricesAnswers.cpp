/*
 * Fills two hooks of the projects with functions of the prices, so the projects need not include
 * them.
 */
#include "prices/PricesAnswers.h"

#include "prices/mdlMain_prices.h"
#include "projects/ProjectsHooks.h"

namespace PricesAnswers {

void install() {
    ProjectsHooks::Hooks& projects = ProjectsHooks::hooks();
    projects.SetTaxes.set(mdlMain::SetTaxes);
    projects.CopyPricesFromMaster.set(mdlMain::CopyPricesFromMaster);
}

} // namespace PricesAnswers
