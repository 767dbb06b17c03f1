#include "log/LogTotals.h"

#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "calc/mdlMain_totals.h"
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
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogTargets.h"

#include <QFont>
#include <QLabel>

namespace {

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

QString rateText(double rate) {
    QString text = QString::number(rate);
    text.replace(QLatin1Char('.'), fw::Regional::settings().decimalPoint);
    return text;
}

// The VAT of a project set: each counted member's VAT from its own sum under the view and its
// own rate. Members that book with VAT included contribute nothing to the gross beyond their
// amounts.
struct SetVat {
    double vat = 0;
    double vatOnTop = 0; // of the members that book without VAT
    QString rates;
    bool inclusive = false;
};

bool memberCounts(const LogView& view, LogRowWriter& options, double key) {
    if (view.aggregate != 1)
        return true;
    if (optionOn("FilterCalcActionsOnly"))
        return options.calcPrice(key) > 0;
    if (optionOn("FilterCalcWithoutActionsOnly"))
        return options.calcPrice(key) == 0;
    return true;
}

SetVat setVat(const LogView& view, const QString& setName, LogRowWriter& options) {
    CPrefs prefs;
    prefs.GetProgramOptions();
    const double defaultRate = prefs.dTaxes;
    CProjectSets sets;
    sets.GetAvailableProjectSets(setName);
    SetVat result;
    QList<int> listed;
    for (int i = 1; i < sets.sProjectNames.size(); ++i) {
        const QString member = sets.sProjectNames[i];
        if (member == CProjectSets::kEmptyMember)
            continue;
        const double key = CProjects().GetProjectKey(member);
        double rate = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectTaxes"));
        if (rate == 0)
            rate = defaultRate;
        if (rate == -1)
            rate = 0;
        if (!listed.contains(int(rate))) {
            listed << int(rate);
            result.rates += rateText(rate) + QLatin1String("% ");
        }
        if (!memberCounts(view, options, key))
            continue;
        const double amount = ActionLog::GetSumAmountProject(
            member, optionOn("FilterActionsOnly"), optionOn("FilterViewCosts"),
            optionOn("FilterViewExchanges"), optionOn("FilterProgramsOnly"), view.filterValue,
            view.filterDate1, view.filterDate2);
        const bool inclusive = mdlMain::LoadOptionInteger(key, QStringLiteral("WithMwSt")) == -1;
        const double vat = inclusive ? amount / (rate + 100) * rate : amount / 100 * rate;
        result.vat += vat;
        if (inclusive)
            result.inclusive = true;
        else
            result.vatOnTop += vat;
    }
    return result;
}

} // namespace

LogSums LogSums::of(const LogQuery& query, LogRowWriter& options) {
    const bool calcOnly = optionOn("FilterCalcActionsOnly");
    const bool withoutCalc = optionOn("FilterCalcWithoutActionsOnly");
    const SqlPart where = query.where();
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QLatin1String("SELECT dProjectKey, IFNULL(bAction, 0) AS isAction, "
                      "(IFNULL(sEndTime, '') = '-') AS isMoney, TOTAL(") +
            LogQuery::secondsOfTime() + QLatin1String(") AS seconds, TOTAL(") +
            LogQuery::centsOfAmount() + QLatin1String(") AS cents FROM T_SysActionLog") +
            where.text + QLatin1String(" GROUP BY dProjectKey, isAction, isMoney"),
        where.params);
    qint64 programSeconds = 0, actionSeconds = 0;
    double programCents = 0, actionCents = 0, moneyCents = 0;
    LogSums sums;
    for (; !rs.eof(); rs.moveNext()) {
        const bool isAction = rs.boolean(QStringLiteral("isAction"));
        const double key = rs.number(QStringLiteral("dProjectKey"));
        const qint64 seconds = rs.integer(QStringLiteral("seconds"));
        const double cents = rs.number(QStringLiteral("cents"));
        if (!sums.projectKeys.contains(key))
            sums.projectKeys << key;
        sums.hasActivities = sums.hasActivities || isAction;
        if (rs.boolean(QStringLiteral("isMoney"))) {
            moneyCents += cents;
        } else if (!isAction) {
            programSeconds += seconds;
            programCents += cents;
        } else if ((!calcOnly || options.calcPrice(key) != 0) &&
                   (calcOnly || !withoutCalc || options.calcPrice(key) == 0)) {
            actionSeconds += seconds;
            actionCents += cents;
        }
    }
    sums.activitiesWin = sums.hasActivities && !optionOn("FilterProgramsOnly");
    sums.seconds = sums.activitiesWin ? actionSeconds : programSeconds;
    sums.amount = ((sums.activitiesWin ? actionCents : programCents) + moneyCents) / 100.0;
    return sums;
}

namespace mdlMain {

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
    if (options.silent()) {
        setText(labels.lblCosts, QStringLiteral("x.xx"));
        setText(labels.lblTaxes, QStringLiteral("x.xx"));
        setText(labels.lblProfit, QStringLiteral("x.xx"));
        mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow(setName, net);
        return;
    }
    setText(labels.lblCosts, LogRowWriter::amountText(net));
    double vat = 0;
    double gross = 0;
    bool inclusive = false;
    if (!setName.isEmpty()) {
        const SetVat set = setVat(view, setName, options);
        vat = set.vat;
        gross = ComRound(net + set.vatOnTop);
        inclusive = set.inclusive;
        setText(labels.lblTax, QLatin1String("MwSt. ") + set.rates + QLatin1Char(':'));
    } else {
        const double rate = dgTaxes;
        inclusive = LoadOptionInteger(CProjects().GetProjectKey(view.activeProject),
                                      QStringLiteral("WithMwSt")) == -1;
        vat = ComRound(inclusive ? net / (rate + 100) * rate : net / 100 * rate);
        gross = inclusive ? net : ComRound(net + vat);
        setText(labels.lblTax, QLatin1String("MwSt. ") + rateText(rate) + QLatin1String("% :"));
    }
    setText(labels.lblTaxes, LogRowWriter::amountText(vat));
    if (inclusive && labels.lblTax)
        labels.lblTax->setText(labels.lblTax->text() + QLatin1String(" inkl."));
    setBold(labels.lblTaxes, inclusive);
    setText(labels.lblExchange, gross < 0 ? QStringLiteral("Gewinn") : QStringLiteral("Umsatz"));
    setText(labels.lblProfit, LogRowWriter::amountText(gross));
    mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow(setName, net);
}

void ClearTotals(const LogTotalsLabels& labels) {
    for (QLabel* label :
         {labels.lblCompleteTime, labels.lblCosts, labels.lblTaxes, labels.lblProfit})
        setText(label, QString());
}

} // namespace mdlMain
