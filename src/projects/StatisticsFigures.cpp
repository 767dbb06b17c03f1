#include "projects/StatisticsFigures.h"

#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_times.h"
#include "log/LogTotals.h"

#include <QRegularExpression>
#include <cmath>

namespace StatisticsFigures {
namespace {

const QString kZeroDuration = QStringLiteral("00:00:00");

QString count(double n) {
    return QString::number(qint64(n));
}

QString duration(const QString& hhmmss) {
    return mdlMain::FormatTime(hhmmss, true);
}

QString durationOfSeconds(double seconds) {
    return duration(CTime::GetFormatedTimeFromSeconds(int(seconds), false));
}

// Hours as a plain decimal text without trailing zeros, shown in the time display form.
QString restTime(double hours) {
    return mdlMain::FormatTime(
        mdlMain::FormatAmountToGerman(
            QString::number(hours, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")))),
        false);
}

// The view's own figures and the budget, worded for a project or a set.
struct Wording {
    QString amountPerDayEmpty, amountPerDay, rateWithTax, rateWithoutTax, timePerDay, restTime,
        budget, restBudget;
};

const Wording kProjectWording{
    QStringLiteral("Durchschnittlicher Umsatz (netto) pro Tag im Projekt: "),
    QStringLiteral("Durchschnittlicher Umsatz (netto) pro Tag im Projekt: "),
    QStringLiteral("Realer Stundensatz inkl. Mehrwertsteuer im Projekt: "),
    QStringLiteral("Realer Stundensatz exkl. Mehrwertsteuer im Projekt: "),
    QStringLiteral("Durchschnittliche Arbeitszeit pro Tag im Projekt: "),
    QStringLiteral("Restzeit im Projekt: "),
    QStringLiteral("Budget im Projekt: "),
    QStringLiteral("Restbudget im Projekt: ")};

const Wording kSetWording{
    QStringLiteral("Durchschnittlicher Umsatz (netto) pro Tag in Projektgruppe: "),
    QStringLiteral("Durchschnittlicher Umsatz (netto) pro Tag in der Projektgruppe: "),
    QStringLiteral("Realer Stundensatz inkl. Mehrwertsteuer in der Projektgruppe: "),
    QStringLiteral("Realer Stundensatz exkl. Mehrwertsteuer in der Projektgruppe: "),
    QStringLiteral("Durchschnittliche Arbeitszeit pro Tag in der Projektgruppe: "),
    QStringLiteral("Restzeit in der Projektgruppe: "),
    QStringLiteral("Budget in der Projektgruppe: "),
    QStringLiteral("Restbudget in der Projektgruppe: ")};

void mask(const Inputs& in, const Wording& w, Captions& c) {
    const QString hidden = in.currency + QStringLiteral("x.xx");
    c.amountPerDay = w.amountPerDayEmpty + hidden;
    c.priceAtHourUST = w.rateWithTax + hidden;
    c.priceAtHourReal = w.rateWithoutTax + hidden;
    c.timePerDay = w.timePerDay + QStringLiteral("xx:xx:xx");
    c.restTimeBudget = w.restTime + QStringLiteral("xx:xx:xx");
    c.budget = w.budget + hidden + QStringLiteral(" x %");
    c.restBudget = w.restBudget + hidden + QStringLiteral(" x %");
}

struct Rates {
    double net = 0;
    double gross = 0;
};

// The project's general hourly rate, which holds its VAT where the project's amounts do.
Rates generalRates(const Inputs& in) {
    const double price = in.projectPrice;
    if (in.vatIncluded)
        return {mdlMain::ComRound(price - mdlMain::VatOf(price, in.taxRate, true)), price};
    return {price, mdlMain::GrossOf(price, mdlMain::VatOf(price, in.taxRate, false))};
}

bool budgetLeft(double a, double b) {
    return (b > 0 && a <= b) || (b < 0 && a >= b);
}

// The rates, averages and budget of the current view.
void figures(const Inputs& in, const Wording& w, Captions& c) {
    const double a = in.amount;
    const double b = in.budget;
    const bool signedAmount = !(a > 0);
    const bool signedBudget = !(b > 0);
    const QString& cur = in.currency;
    // The view's totals as the main window and the invoice show them: the gross adds only the VAT
    // that comes on top, the net is the gross less all the VAT.
    const double gross = mdlMain::GrossOf(a, in.vatOnTop);
    const double net = mdlMain::ComRound(gross - in.vat);
    // Without days the averages have nothing to divide by: they show nothing.
    const bool haveDays = in.days >= 1;
    if (a == 0 || !haveDays)
        c.amountPerDay = w.amountPerDayEmpty + money(cur, 0, signedAmount);
    else
        c.amountPerDay =
            w.amountPerDay + money(cur, mdlMain::ComRound(net / in.days), signedAmount);

    const bool timed = in.seconds >= 1;
    const double hours = in.seconds / 3600.0;
    // The budget counts the amounts as listed: its rest buys time at their rate.
    const double rate = timed ? mdlMain::ComRound(a / hours) : 0;
    if (!timed) {
        // A project without time shows its general rate with and without its VAT.
        const Rates general = in.isSet ? Rates{} : generalRates(in);
        c.priceAtHourUST = w.rateWithTax + money(cur, general.gross, signedAmount);
        c.priceAtHourReal = w.rateWithoutTax + money(cur, general.net, signedAmount);
        c.timePerDay = w.timePerDay + duration(kZeroDuration);
        c.restTimeBudget = w.restTime + duration(kZeroDuration);
    } else {
        c.priceAtHourUST =
            w.rateWithTax + money(cur, mdlMain::ComRound(gross / hours), signedAmount);
        c.priceAtHourReal =
            w.rateWithoutTax + money(cur, mdlMain::ComRound(net / hours), signedAmount);
        c.timePerDay =
            w.timePerDay + (haveDays ? durationOfSeconds(std::floor(in.seconds / in.days))
                                     : duration(kZeroDuration));
        const bool left = in.isSet ? budgetLeft(a, b) : (b != 0 && a <= b);
        // Without a rate the rest of the budget buys no time that could be shown.
        if (left && rate != 0)
            c.restTimeBudget = w.restTime + restTime(mdlMain::ComRound((b - a) / rate));
        else
            c.restTimeBudget = w.restTime + duration(kZeroDuration);
    }
    c.budget = w.budget + money(cur, b, signedBudget) + QStringLiteral(" 100 %");
    if (budgetLeft(a, b))
        c.restBudget = w.restBudget + money(cur, mdlMain::ComRound(b - a), signedBudget) +
                       QLatin1Char(' ') + QString::number(100 - in.usedShare) +
                       QStringLiteral(" %");
    else
        c.restBudget = w.restBudget + money(cur, 0, signedBudget) + QStringLiteral(" 0 %");
}

} // namespace

QString money(const QString& currency, double x, bool withSign) {
    const QString digits = mdlMain::FormatAmount(std::fabs(x), QStringLiteral("###,##0.00"));
    const bool negative = withSign && x < 0 && digits != QLatin1String("0,00");
    return currency + (negative ? QStringLiteral("-") : QString()) + digits;
}

Captions compute(const Inputs& in) {
    Captions c;
    c.recordsInDB = QStringLiteral("Buchungen in der Datenbank: ") + count(in.recordsInDB);
    c.recordsInView = QStringLiteral("Buchungen im Aktionslog: ") + count(in.recordsInView);
    const Wording& w = in.isSet ? kSetWording : kProjectWording;
    if (in.isSet) {
        c.recordsInProjects = QStringLiteral("Buchungen in der aktuellen Projektgruppe: ") +
                              count(in.recordsInTarget);
        c.priceAtHour =
            QStringLiteral("Bei einer Projektgruppe gibt es keinen allgemeinen Stundensatz!");
    } else {
        c.recordsInProjects =
            QStringLiteral("Buchungen im aktuellem Projekt: ") + count(in.recordsInTarget);
        c.priceAtHour = QStringLiteral("Allgemeiner Stundensatz im aktuellem Projekt: ") +
                        (in.masked ? in.currency + QStringLiteral("x.xx")
                                   : money(in.currency, in.projectPrice, false));
    }
    if (in.masked)
        mask(in, w, c);
    else
        figures(in, w, c);
    c.daysInProject = QStringLiteral("Tage im aktuellem Aktionslog: ") + count(in.days);
    c.projectsInDB = QStringLiteral("Projekte in der Datenbank: ") + count(in.projectsInDB);
    c.projectSetsInDB = QStringLiteral("Projektgruppen in der Datenbank: ") + count(in.setsInDB);
    return c;
}

} // namespace StatisticsFigures
