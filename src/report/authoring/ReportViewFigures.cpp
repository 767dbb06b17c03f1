/*
 * Strips window captions down to the bare figures that a report prints. of() takes label words,
 * unit and currency off each caption and splits the budget texts at their first blank. A figure is
 * computed only where the VAT caption contains "inkl."; this uses the gross and VAT amounts
 * stripped just before.
 */
#include "report/authoring/ReportViewFigures.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_text.h"

#include <initializer_list>

namespace {

// The words go in the order given, each from what the one before left over, so a longer word has
// to precede a shorter one that it contains.
QString takeOff(QString text, std::initializer_list<QString> words) {
    for (const QString& word : words)
        text = mdlMain::Replace(true, text, word, QString());
    return text;
}

QString beforeFirstBlank(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString afterFirstBlank(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

// Where prices include VAT the view's net total holds it; the amount without VAT is the gross
// total less the VAT. Texts that are no amounts (hidden ones) stay as they are.
QString withoutIncludedVat(const QString& net, const QString& gross, const QString& taxes) {
    const std::optional<double> g = mdlMain::ReadAmount(gross);
    const std::optional<double> t = mdlMain::ReadAmount(taxes);
    if (!g || !t)
        return net;
    // A gross total of 119 with 19 VAT gives 100, rounded before it is formatted.
    return mdlMain::FormatAmount(mdlMain::ComRound(*g - *t), QStringLiteral("###,##0.00"));
}

} // namespace

namespace ReportViewFigures {

Figures of(const Captions& c, const QString& currency) {
    const auto amount = [&currency](const QString& caption) {
        return takeOff(caption, {currency}).trimmed();
    };
    // Project group and project have different labels; the one that does not occur takes nothing
    // off. The labels include their trailing blank: left in front, it would make
    // beforeFirstBlank() return an empty text.
    const QString budget =
        takeOff(c.budget, {currency, QStringLiteral("Budget in der Projektgruppe: "),
                           QStringLiteral("Budget im Projekt: ")});
    const QString rest =
        takeOff(c.restBudget, {currency, QStringLiteral("Restbudget in der Projektgruppe: "),
                               QStringLiteral("Restbudget im Projekt: ")});
    Figures f;
    f.completeTime = takeOff(c.completeTime, {QStringLiteral(" Std")}).trimmed();
    f.completeAmount = amount(c.costs);
    const QString inclusive = QStringLiteral("inkl.");
    // "Mwst." comes before "Mwst", or its full stop would stay behind. "inkl. Mwst. 19%:" loses
    // "Mwst.", ":" and "inkl." in turn and ends as "19%".
    f.completeTax = takeOff(c.tax, {QStringLiteral("Mwst."), QStringLiteral("Mwst"),
                                    QStringLiteral(":"), inclusive})
                        .simplified();
    f.completeTaxes = amount(c.taxes);
    f.completeAmountWithTaxes = amount(c.profit);
    // The caption itself is asked, since completeTax has already lost the word.
    if (c.tax.contains(inclusive, Qt::CaseInsensitive))
        f.completeAmount =
            withoutIncludedVat(f.completeAmount, f.completeAmountWithTaxes, f.completeTaxes);
    // A caption without a blank keeps its whole text.
    f.budget = beforeFirstBlank(budget);
    f.budgetAvailable = beforeFirstBlank(rest);
    // From "500,00  25%", where a currency stood between the two blanks, budgetAvailable takes
    // "500,00" and this takes " 25%", which ends as "25".
    f.budgetAvailablePercent = takeOff(afterFirstBlank(rest), {QStringLiteral("%")}).trimmed();
    f.budgetPercent = takeOff(c.percent, {QStringLiteral("% vom Budget")}).trimmed();
    return f;
}

} // namespace ReportViewFigures
