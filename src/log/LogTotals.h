#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

class LogQuery;
struct SqlPart;
class LogRowWriter;
struct LogTotalsLabels;
struct LogView;

// The totals of a view as the main window shows them under the list, summed by the database.
// In each project that has activities in the view, they take precedence over its program time
// (they stand for the same work), unless the view shows program time only; costs and revenues
// always count. Each amount is rounded
// commercially before it is added.
struct LogSums {
    qint64 seconds = 0;
    double amount = 0;
    bool hasActivities = false;
    // Some project's activities were summed in place of its program time.
    bool activitiesWin = false;
    // The projects of the summed bookings.
    QList<double> projectKeys;
    // What each of them adds to amount, by the same choice of bookings.
    QHash<double, double> projectAmounts;
    // The projects whose activities were summed in place of their program time, and of those the
    // ones whose activities count under the calculation options.
    QSet<double> activitiesWinIn;
    QSet<double> activitiesCountIn;
    // The projects with bookings in the view that the totals leave out.
    QSet<double> uncountedIn;

    // Whether a listed booking of the kind ("CalcAction", "Action", "Program", "Cost",
    // "Exchange") in the project adds to the totals, by the same choice.
    bool counts(const QString& kind, double projectKey) const;
    // The condition on a booking of the view that the totals count it; empty where they count
    // every booking of the view.
    SqlPart counted() const;

    // The options "FilterCalcActionsOnly", "FilterCalcWithoutActionsOnly" and
    // "FilterProgramsOnly" decide which activities count and whether program time wins.
    static LogSums of(const LogQuery& query, LogRowWriter& options);
};

// The VAT of a project set: each member's VAT from its own share of the view's net total at its
// own rate, summed and rounded once, so that members whose shares cancel add no VAT.
struct SetVat {
    double vat = 0;
    double vatOnTop = 0; // of the members that book without VAT
    // Each member's rate once, in member order: "19% 7% ".
    QString rates;
    // A member with a share of the net books with VAT included.
    bool inclusive = false;

    static SetVat of(const LogSums& sums, const QString& setName);
    // Over the bookings the main list's totals count under the current view, cumulated or not.
    static SetVat ofView(const QString& setName);
};

namespace mdlMain {

// The VAT state of the active project set as the last fill or SetTaxes left it: the members'
// rates, the VAT summed over their shares of the view, and whether a member's amounts include
// VAT (only ever set here; its readers clear it).
extern QString sgListTaxesInSet;
extern double dgSumTaxesProjectSet;
extern bool bgTaxesWithMwStProjectSet;

// The VAT rate a project bills with: its own, the global rate for none (0), 0 for "no VAT" (-1).
double ProjectVatRate(double projectKey);
// The VAT of a net amount at the rate, taken out of it when it includes VAT, not rounded.
double ExactVatOf(double net, double rate, bool inclusive);
// The same, rounded.
double VatOf(double net, double rate, bool inclusive);
// The gross total of a net total: the net plus the VAT of the amounts that come without it
// (amounts that include their VAT hold it already), rounded.
double GrossOf(double net, double vatOnTop);
// A rate as the VAT caption lists it: "19% ", "7,5% ".
QString VatRateItem(double rate);
// The caption of the VAT line over the rates listed ("19% ", "7% 19% "): "MwSt. 19% :", with
// " inkl." where the amounts include VAT.
QString VatCaption(const QString& rates, bool inclusive);
// Takes a set's VAT into the set globals above.
void StoreSetVat(const SetVat& vat);

// Writes working time, net total, VAT and gross total of the view into the labels and brings
// the budget display up to date. setName: the listed project set, empty for a project.
void SetTimeAmountInProjectWindow(const LogTotalsLabels& labels, const LogView& view,
                                  const QString& setName, const LogQuery& query);
// Empties the labels, so no total of an earlier view stands beside a list that was not filled.
void ClearTotals(const LogTotalsLabels& labels);

} // namespace mdlMain
