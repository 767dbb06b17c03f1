#pragma once

#include <QString>

namespace mdlMain {

// True while the window that takes the front program into the price list is open.
extern bool bgAddProg;

// The VAT state of the active project set: the members' distinct rates and the VAT summed over
// their amounts.
extern QString sgListTaxesInSet;
extern double dgSumTaxesProjectSet;

// Loads the VAT state of a new active project or set. Left to the prices window's own work; until
// then the VAT globals keep their values.
void SetTaxes(const QString& project, const QString& projectSet);

// Gives the named project the price master's programs with their prices and ignore flags, its
// log-all flag and its options "ProjectPrice" and "ProjectTaxes"; nothing without a price master.
void CopyPricesFromMaster(const QString& project);

} // namespace mdlMain
