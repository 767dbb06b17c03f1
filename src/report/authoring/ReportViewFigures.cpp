#include "report/authoring/ReportViewFigures.h"

#include "common/mdlMain_text.h"

#include <initializer_list>

namespace {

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

} // namespace

namespace ReportViewFigures {

Figures of(const Captions& c, const QString& currency) {
    const auto amount = [&currency](const QString& caption) {
        return takeOff(caption, {currency}).trimmed();
    };
    const QString budget =
        takeOff(c.budget, {currency, QStringLiteral("Budget in der Projektgruppe: "),
                           QStringLiteral("Budget im Projekt: ")});
    const QString rest =
        takeOff(c.restBudget, {currency, QStringLiteral("Restbudget in der Projektgruppe: "),
                               QStringLiteral("Restbudget im Projekt: ")});
    Figures f;
    f.completeTime = takeOff(c.completeTime, {QStringLiteral(" Std")}).trimmed();
    f.completeAmount = amount(c.costs);
    f.completeTax = takeOff(c.tax, {QStringLiteral("Mwst."), QStringLiteral(":")}).trimmed();
    f.completeTaxes = amount(c.taxes);
    f.completeAmountWithTaxes = amount(c.profit);
    f.priceAtHour = takeOff(
        c.priceAtHourReal,
        {currency, QStringLiteral("Realer Stundensatz exkl. Mehrwertsteuer in der Projektgruppe: "),
         QStringLiteral("Realer Stundensatz exkl. Mehrwertsteuer im Projekt: ")});
    f.priceAtHourUST = takeOff(
        c.priceAtHourUST,
        {currency, QStringLiteral("Realer Stundensatz inkl. Mehrwertsteuer in der Projektgruppe: "),
         QStringLiteral("Realer Stundensatz inkl. Mehrwertsteuer im Projekt: ")});
    // A caption without a blank keeps its whole text.
    f.budget = beforeFirstBlank(budget);
    f.budgetAvailable = beforeFirstBlank(rest);
    f.budgetAvailablePercent = takeOff(afterFirstBlank(rest), {QStringLiteral("%")}).trimmed();
    f.budgetPercent = takeOff(c.percent, {QStringLiteral("% vom Budget")}).trimmed();
    return f;
}

} // namespace ReportViewFigures
