#pragma once

#include <QString>

namespace mdlMain {

// The VAT state of the active project set: the members' distinct rates ("19% 7% "), the VAT
// summed over their amounts as the main window shows them, and whether a counted member's
// amounts already include VAT (only ever set here; its readers clear it).
extern QString sgListTaxesInSet;
extern double dgSumTaxesProjectSet;
extern bool bgTaxesWithMwStProjectSet;

// The VAT rate a project bills with: its own, the global rate for none (0), 0 for "no VAT" (-1).
double ProjectTaxRate(const QString& project);

// Loads the VAT state of the active project (projectSet empty: dgTaxes is its rate) or of the
// active set (the set globals above; dgTaxes is then the global rate as stored).
void SetTaxes(const QString& project, const QString& projectSet);

// Gives the named project the price master's programs with their prices and ignore flags, its
// log-all flag and its options "ProjectPrice" and "ProjectTaxes"; nothing without a price master.
void CopyPricesFromMaster(const QString& project);

} // namespace mdlMain
