/*
 * Sums a view's bookings per project in one SQL statement, then decides in code which of those
 * sums count. projectSums() reads or reuses the rows, LogSums::of() chooses between program time
 * and activities, and SetVat::of() works out the VAT from the project amounts that result.
 * SetTimeAmountInProjectWindow() runs that chain and writes the labels. The sums stay in a cache
 * of one entry until the statement, its parameters or the database state differ, and the VAT of a
 * set also goes into globals.
 */
#include "log/LogTotals.h"

#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_times.h"
#include "db/CPrefs.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "log/ActionLog.h"
#include "log/LogHooks.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogState.h"
#include "log/LogSumsTable.h"
#include "log/LogTargets.h"
#include "log/NegativeLengths.h"
#include "log/mdlMain_fills.h"
#include "log/mdlMain_totals.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QFont>
#include <QLabel>

namespace {

// Options are stored as integers under key 0, and -1 means on; any other value is off.
bool optionOn(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

void setText(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

void setBold(QLabel* label, bool bold) {
    if (!label)
        return;
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// Where the totals are read from: the bookings themselves, or the sums the database keeps of
// them, whose rows stand for a number of bookings each.
struct SumsSource {
    // All but the table are SQL expressions over one row, which sumsStatement() places inside CASE
    // and TOTAL. Both sources must therefore offer the columns that the kind conditions and the
    // WHERE clause use.
    QString table;
    QString rows;
    QString seconds;
    QString cents;
};

SumsSource bookings() {
    return {QStringLiteral("T_SysActionLog"), QStringLiteral("1"), LogQuery::secondsOfTime(),
            LogQuery::centsOfAmount()};
}

SumsSource keptSums() {
    return {QLatin1String(LogSumsTable::kTable), QStringLiteral("iRows"),
            QStringLiteral("iSeconds"), QStringLiteral("(iCents + dBeyondCents)")};
}

// The kinds of a booking as the totals tell them apart.
const QString kMoney = QStringLiteral("IFNULL(sEndTime, '') = '-'");
// IFNULL keeps both conditions either true or false. With a plain NULL, neither the condition nor
// its NOT would hold, and the booking would drop out of the sums.
const QString kAction = QStringLiteral("IFNULL(bAction, 0) <> 0");

// One pass over the view's bookings, one row per project: the bookings are told apart by kind
// inside the sums, so the database needs no second sort and reads the totals' index alone. A
// project whose bookings have all gone keeps rows of sums that count none.
QString sumsStatement(const QString& where, const SumsSource& source) {
    // CASE without ELSE gives NULL for the other kinds, which TOTAL skips; where nothing matches,
    // TOTAL gives 0.0 and not the NULL that SUM would give.
    const auto total = [](const QString& when, const QString& value, const char* name) {
        return QLatin1String(", TOTAL(CASE WHEN ") + when + QLatin1String(" THEN ") + value +
               QLatin1String(" END) AS ") + QLatin1String(name);
    };
    // Money is taken out first, so a row with the end time '-' adds its amount as money even when
    // bAction is set, and no amount is summed twice.
    const QString program = QLatin1String("NOT ") + kMoney + QLatin1String(" AND NOT ") + kAction;
    const QString activity = QLatin1String("NOT ") + kMoney + QLatin1String(" AND ") + kAction;
    return QLatin1String("SELECT dProjectKey") + total(kAction, source.rows, "actions") +
           total(kMoney, source.cents, "moneyCents") +
           total(program, source.seconds, "programSeconds") +
           total(program, source.cents, "programCents") +
           total(activity, source.seconds, "actionSeconds") +
           total(activity, source.cents, "actionCents") + QLatin1String(" FROM ") + source.table +
           where + QLatin1String(" GROUP BY dProjectKey HAVING TOTAL(") + source.rows +
           QLatin1String(") > 0");
}

// What one project adds to the totals.
struct ProjectSums {
    // Raw sums by kind, before any option is applied; the same cached rows can therefore serve a
    // view after its calculation options have changed.
    double key = 0;
    bool hasActivities = false;
    double moneyCents = 0;
    qint64 programSeconds = 0;
    double programCents = 0;
    qint64 actionSeconds = 0;
    double actionCents = 0;
};

// The sums of the last view, kept while the database stays unchanged, so a refill of the same
// view does not go over its bookings again.
struct SumsCache {
    // The statement text names its source table, so a change between bookings and kept sums misses
    // the cache by itself.
    QString statement;
    QVariantList params;
    QVariantList state;
    QList<ProjectSums> rows;
};

SumsCache& sumsCache() {
    static SumsCache cache;
    return cache;
}

QList<ProjectSums> readSums(fw::Database& db, const QString& statement,
                            const QVariantList& params) {
    QList<ProjectSums> rows;
    for (fw::RecordSet rs = db.select(statement, params); !rs.eof(); rs.moveNext())
        rows << ProjectSums{
            rs.number(QStringLiteral("dProjectKey")),  rs.number(QStringLiteral("actions")) > 0,
            rs.number(QStringLiteral("moneyCents")),   rs.integer(QStringLiteral("programSeconds")),
            rs.number(QStringLiteral("programCents")), rs.integer(QStringLiteral("actionSeconds")),
            rs.number(QStringLiteral("actionCents"))};
    return rows;
}

// A booking whose length an earlier version stored negative counts with the time it shows.
void countNegativeAsShown(QList<ProjectSums>& rows, fw::Database& db, const SqlPart& where) {
    // The booking carries a difference, not a length. If the sum counted -3000 seconds and the row
    // shows 600, 3600 is added and 600 remains. A project without a row in the sums is passed
    // over.
    for (const NegativeLengths::Booking& booking : NegativeLengths::under(db, where, {})) {
        for (ProjectSums& project : rows) {
            if (project.key == booking.projectKey)
                (booking.action ? project.actionSeconds : project.programSeconds) +=
                    booking.seconds;
        }
    }
}

QList<ProjectSums> projectSums(const LogQuery& query) {
    ActionLog::EnsureViewIndex();
    fw::Database& db = mdlMain::ActiveConnection();
    const SqlPart where = query.where();
    const bool kept = LogSumsTable::answers(query) && LogSumsTable::ensure(db);
    const QString statement = sumsStatement(where.text, kept ? keptSums() : bookings());
    // Taken after ensure(), so that what it may write is already part of the state, and before the
    // sums are read, so that a change during the read makes the next call read again.
    const QVariantList state = LogDataState(db);
    SumsCache& cache = sumsCache();
    if (cache.statement == statement && cache.params == where.params && cache.state == state)
        return cache.rows;
    QList<ProjectSums> rows = readSums(db, statement, where.params);
    // Corrected before it is cached: a hit returns the rows as they are, and a second correction
    // would count the differences twice.
    countNegativeAsShown(rows, db, where);
    cache = {statement, where.params, state, rows};
    return cache.rows;
}

} // namespace

// Activities take precedence project by project: a project's activities stand for its own
// program time only, so a set adds up exactly what its members show alone.
LogSums LogSums::of(const LogQuery& query, LogRowWriter& options) {
    // The options are read on each call and are not part of the cache key, so they must be applied
    // here and not in projectSums().
    const bool calcOnly = optionOn("FilterCalcActionsOnly");
    const bool withoutCalc = optionOn("FilterCalcWithoutActionsOnly");
    const bool programsOnly = optionOn("FilterProgramsOnly");
    LogSums sums;
    double cents = 0;
    for (const ProjectSums& project : projectSums(query)) {
        sums.projectKeys << project.key;
        sums.hasActivities = sums.hasActivities || project.hasActivities;
        const bool activitiesWin = project.hasActivities && !programsOnly;
        sums.activitiesWin = sums.activitiesWin || activitiesWin;
        const double calcPrice = options.calcPrice(project.key);
        // With calcOnly, activities count only at a calculation price other than 0; with
        // withoutCalc alone, only at 0; with neither, at any price. If both are on, calcOnly
        // decides.
        const bool activitiesCount =
            (!calcOnly || calcPrice != 0) && (calcOnly || !withoutCalc || calcPrice == 0);
        if (activitiesWin)
            sums.activitiesWinIn << project.key;
        if (activitiesWin && activitiesCount)
            sums.activitiesCountIn << project.key;
        const bool programs = project.programSeconds != 0 || project.programCents != 0;
        const bool actions = project.actionSeconds != 0 || project.actionCents != 0;
        // Where activities win, program time is left out, and so are the activities if the options
        // reject them; otherwise the activities are left out. A project whose left-out sums are
        // all 0 is not listed, as leaving them out changes nothing.
        if (activitiesWin ? programs || (actions && !activitiesCount) : actions)
            sums.uncountedIn << project.key;
        // Take 500 money cents, a program time of 3600 s and 6000 cents, and activities of 1800 s
        // and 4000 cents. Activities that win and count give 1800 s and 45.00; with
        // FilterProgramsOnly it is 3600 s and 65.00. Activities that win but are rejected by the
        // options leave 0 s and 5.00, because program time does not step back in.
        double projectCents = project.moneyCents;
        if (!activitiesWin) {
            sums.seconds += project.programSeconds;
            projectCents += project.programCents;
        } else if (activitiesCount) {
            sums.seconds += project.actionSeconds;
            projectCents += project.actionCents;
        }
        sums.projectAmounts[project.key] += projectCents / 100.0;
        cents += projectCents;
    }
    // Added up in cents and divided once, so the fractions of the single divisions do not pile up
    // in the total.
    sums.amount = cents / 100.0;
    return sums;
}

bool LogSums::counts(const QString& kind, double projectKey) const {
    // Both kinds of activity ask the same set, since the calculation price was judged per project.
    // With FilterProgramsOnly that set is empty, so no activity counts.
    if (kind == QLatin1String("CalcAction") || kind == QLatin1String("Action"))
        return activitiesCountIn.contains(projectKey);
    if (kind == QLatin1String("Program"))
        return !activitiesWinIn.contains(projectKey);
    return true;
}

namespace {

// " IN (?, ?)" of the keys, bound in their order; no NULL, which would make NOT IN unknown.
SqlPart inKeys(const QSet<double>& keys) {
    QStringList marks;
    SqlPart part;
    for (double key : keys) {
        marks << QStringLiteral("?");
        part.params << key;
    }
    // An empty set gives " IN ()", which SQLite accepts: IN is then false and NOT IN true for
    // every project, just as counted() needs it.
    part.text = QLatin1String(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return part;
}

} // namespace

SqlPart LogSums::counted() const {
    if (uncountedIn.isEmpty())
        return {};
    // Built from three alternatives: money, program time outside activitiesWinIn, and activities
    // within activitiesCountIn. The keys are bound in the order their marks appear, so the two
    // inKeys() parts must not change places. The outer parentheses let the condition be joined to
    // others with AND despite its ORs.
    SqlPart part{kMoney + QLatin1String(" OR (NOT (") + kAction + QLatin1String(") AND NOT (") +
                     kMoney + QLatin1String(") AND dProjectKey NOT"),
                 {}};
    part += inKeys(activitiesWinIn);
    part.text += QLatin1String(") OR (") + kAction + QLatin1String(" AND dProjectKey");
    part += inKeys(activitiesCountIn);
    part.text = QLatin1Char('(') + part.text + QLatin1String("))");
    return part;
}

SetVat SetVat::of(const LogSums& sums, const QString& setName) {
    CProjectSets sets;
    sets.GetAvailableProjectSets(setName);
    SetVat result;
    double vat = 0;
    double vatOnTop = 0;
    QStringList listed;
    // Members start at index 1; element 0 is not one of them.
    for (int i = 1; i < sets.sProjectNames.size(); ++i) {
        const QString member = sets.sProjectNames[i];
        if (member == CProjectSets::kEmptyMember)
            continue;
        const double key = CProjects().GetProjectKey(member);
        const double rate = mdlMain::ProjectVatRate(key);
        // Each rate once, told apart by its text: 7,5 % is not 7 %.
        const QString rateItem = mdlMain::VatRateItem(rate);
        // Compared as whole items, because a search in the joined text would find "7% " inside
        // "17% " and drop it. This comes before the share is looked at, so a member without
        // bookings in the view still has its rate listed.
        if (!listed.contains(rateItem)) {
            listed << rateItem;
            result.rates += rateItem;
        }
        const double share = sums.projectAmounts.value(key);
        if (share == 0)
            continue;
        const bool inclusive = mdlMain::LoadOptionInteger(key, QStringLiteral("WithMwSt")) == -1;
        // With shares of 119 including VAT and 100 without it, both at 19 %, vat becomes 38 and
        // vatOnTop 19. The gross total is then 219 + 19 = 238. Rounding waits until after the
        // loop, so the members' fractions do not add up to an error.
        const double memberVat = mdlMain::ExactVatOf(share, rate, inclusive);
        vat += memberVat;
        if (inclusive)
            result.inclusive = true;
        else
            vatOnTop += memberVat;
    }
    result.vat = mdlMain::ComRound(vat);
    result.vatOnTop = mdlMain::ComRound(vatOnTop);
    return result;
}

SetVat SetVat::ofView(const QString& setName) {
    using namespace mdlMain;
    // Rebuilt from the global filters and the current grouping switch, and summed through
    // LogSums::of() like the list's totals, so both follow the same choice of bookings.
    LogView view;
    view.activeProjectSet = setName;
    view.filterValue = sgFilterValue;
    view.filterExact = bgFilterExact;
    view.filterDate1 = sgFilterDate1;
    view.filterDate2 = sgFilterDate2;
    view.aggregate = MainView::CurrentSwitches().grouping;
    const LogQuery query =
        ShownQuery(view, setName, sgStartDateView, sgStartTimeView, sgEndTimeView);
    // Needs no targets, as LogSums::of() asks it only for calculation prices.
    LogRowWriter options({});
    return of(LogSums::of(query, options), setName);
}

namespace mdlMain {

QString sgListTaxesInSet;
double dgSumTaxesProjectSet = 0;
bool bgTaxesWithMwStProjectSet = false;

double ProjectVatRate(double projectKey) {
    double rate = LoadOptionDouble(projectKey, QStringLiteral("ProjectTaxes"));
    if (rate == 0) {
        CPrefs prefs;
        prefs.GetProgramOptions();
        rate = prefs.dTaxes;
    }
    // Tested after the fallback, so a global rate of -1 also means no VAT.
    return rate == -1 ? 0 : rate;
}

double ExactVatOf(double net, double rate, bool inclusive) {
    // 119 including 19 % holds 119 / 119 * 19 = 19; 100 without VAT gets 100 / 100 * 19 = 19 on
    // top.
    return inclusive ? net / (rate + 100) * rate : net / 100 * rate;
}

double VatOf(double net, double rate, bool inclusive) {
    return ComRound(ExactVatOf(net, rate, inclusive));
}

double GrossOf(double net, double vatOnTop) {
    return ComRound(net + vatOnTop);
}

QString VatRateItem(double rate) {
    // QString::number() writes a point whatever the locale, which is why it is replaced by the
    // configured sign. The blank after "% " separates the rates when they are strung together.
    QString text = QString::number(rate);
    text.replace(QLatin1Char('.'), fw::Regional::settings().decimalPoint);
    return text + QLatin1String("% ");
}

QString VatCaption(const QString& rates, bool inclusive) {
    const QString caption = QLatin1String("MwSt. ") + rates + QLatin1Char(':');
    return inclusive ? caption + QLatin1String(" inkl.") : caption;
}

void StoreSetVat(const SetVat& vat) {
    sgListTaxesInSet = vat.rates;
    dgSumTaxesProjectSet = vat.vat;
    if (vat.inclusive)
        bgTaxesWithMwStProjectSet = true;
}

void SetTimeAmountInProjectWindow(const LogTotalsLabels& labels, const LogView& view,
                                  const QString& setName, const LogQuery& query) {
    LogRowWriter options({});
    const LogSums sums = LogSums::of(query, options);
    QString time =
        FormatTime(mdlKernelExtensionsDesktop::CalculateAllTimeAmount(false, setName, sums), true);
    mdlKernelExtensionsDesktop::CalculateAllTimeAmount(true, setName, sums);
    if (sgTimeFormat == QLatin1String("hh:mm:ss"))
        time += QLatin1String(" Std");
    setText(labels.lblCompleteTime, time);
    const double net = sums.amount;
    // Amounts are masked and the VAT is not worked out, so the set globals and the captions lblTax
    // and lblExchange keep what they had. The budget hook still gets the real net total, as it
    // does at the end of the normal path.
    if (options.silent()) {
        setText(labels.lblCosts, QStringLiteral("x.xx"));
        setText(labels.lblTaxes, QStringLiteral("x.xx"));
        setText(labels.lblProfit, QStringLiteral("x.xx"));
        LogHooks::hooks().CalculateBudgetInProjectWindow(setName, net);
        return;
    }
    setText(labels.lblCosts, LogRowWriter::amountText(net));
    double vat = 0;
    double gross = 0;
    bool inclusive = false;
    if (!setName.isEmpty()) {
        const SetVat set = SetVat::of(sums, setName);
        StoreSetVat(set);
        bgTaxesWithMwStProjectSet = false; // the display consumes the flag
        vat = set.vat;
        gross = GrossOf(net, set.vatOnTop);
        inclusive = set.inclusive;
        setText(labels.lblTax, VatCaption(set.rates, inclusive));
    } else {
        const double rate = dgTaxes;
        inclusive = LoadOptionInteger(CProjects().GetProjectKey(view.activeProject),
                                      QStringLiteral("WithMwSt")) == -1;
        vat = VatOf(net, rate, inclusive);
        // VAT that is already inside the net must not be added again, so an inclusive project
        // passes 0.
        gross = GrossOf(net, inclusive ? 0 : vat);
        setText(labels.lblTax, VatCaption(VatRateItem(rate), inclusive));
    }
    setText(labels.lblTaxes, LogRowWriter::amountText(vat));
    setBold(labels.lblTaxes, inclusive);
    setText(labels.lblExchange, gross < 0 ? QStringLiteral("Gewinn") : QStringLiteral("Umsatz"));
    setText(labels.lblProfit, LogRowWriter::amountText(gross));
    LogHooks::hooks().CalculateBudgetInProjectWindow(setName, net);
}

void ClearTotals(const LogTotalsLabels& labels) {
    // The captions lblTax and lblExchange are left standing; only the values are emptied.
    for (QLabel* label :
         {labels.lblCompleteTime, labels.lblCosts, labels.lblTaxes, labels.lblProfit})
        setText(label, QString());
}

} // namespace mdlMain
