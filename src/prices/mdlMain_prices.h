#pragma once

#include <QString>

struct SetVat;

namespace mdlMain {

// The VAT rate a project bills with: its own, the global rate for none (0), 0 for "no VAT" (-1).
double ProjectTaxRate(const QString& project);

// Loads the VAT state of the active project (projectSet empty: dgTaxes is its rate) or of the
// active set (the set globals of the list's totals, over the main window's current view;
// dgTaxes is then the global rate as stored).
void SetTaxes(const QString& project, const QString& projectSet);
// SetTaxes for the set, which also gives the set's VAT it loaded.
SetVat SetTaxesOfSet(const QString& projectSet);

// Gives the named project the price master's programs with their prices and ignore flags, its
// log-all flag and its options "ProjectPrice" and "ProjectTaxes"; nothing without a price master.
void CopyPricesFromMaster(const QString& project);

} // namespace mdlMain
