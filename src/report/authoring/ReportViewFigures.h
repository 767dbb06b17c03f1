#pragma once

#include <QString>

// What a report prints of the view's totals and budget: the captions of the main window
// and the statistics window without their label words, currency and unit. Each text to take off
// goes once, at its first occurrence in any letter case; the currency goes before the label words
// wherever it stands. An empty currency takes nothing off. The amount is the one without VAT,
// also where prices include it; the VAT rate is given without the word "inkl.".
namespace ReportViewFigures {

struct Captions {
    // The main window's totals.
    QString completeTime, costs, tax, taxes, profit, percent;
    // The statistics window's budget.
    QString budget, restBudget;
};

struct Figures {
    QString completeTime, completeAmount, completeTax, completeTaxes, completeAmountWithTaxes,
        budget, budgetAvailable, budgetAvailablePercent, budgetPercent;
};

Figures of(const Captions& captions, const QString& currency);

} // namespace ReportViewFigures
