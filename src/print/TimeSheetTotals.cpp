#include "print/TimeSheetTotals.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_text.h"
#include "db/AccessState.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/LogTotals.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "print/TimeSheetAmounts.h"
#include "projects/mdlMain_projects.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

using TimeSheetAmounts::formatted;
using TimeSheetAmounts::valueOf;

const QString kMask = QStringLiteral("x.xx");

// The VAT, the gross total and the caption of a project set, its members' VAT computed anew. A
// member that prices with VAT included makes the net total the gross one; that flag is used up
// here.
void setVat(TimeSheetTotals& t, double net) {
    mdlMain::SetTaxes(QString(), mdlMain::sgActiveProjectSet);
    const double vat = mdlMain::dgSumTaxesProjectSet;
    t.vat = formatted(qAbs(vat));
    t.vatCaption =
        mdlMain::VatCaption(mdlMain::sgListTaxesInSet, mdlMain::bgTaxesWithMwStProjectSet);
    if (mdlMain::bgTaxesWithMwStProjectSet) {
        t.gross = formatted(net);
        mdlMain::bgTaxesWithMwStProjectSet = false;
        return;
    }
    t.gross = formatted(mdlMain::ComRound(net + vat));
}

void projectVat(TimeSheetTotals& t, double net) {
    const double rate = mdlMain::dgTaxes;
    const bool inclusive =
        mdlMain::LoadOptionInteger(mdlMain::GetProjectKey(mdlMain::sgActiveProject),
                                   QStringLiteral("WithMwSt")) == -1;
    const double vat = mdlMain::VatOf(net, rate, inclusive);
    t.vat = formatted(qAbs(vat));
    t.vatCaption = mdlMain::VatCaption(mdlMain::VatRateItem(rate), inclusive);
    t.gross = formatted(inclusive ? net : mdlMain::ComRound(net + vat));
}

// The caption with "x%" for each rate.
QString maskedRates(const QString& caption) {
    static const QRegularExpression rate(QStringLiteral("\\d+(?:[.,]\\d+)?\\s*%"));
    return QString(caption).replace(rate, QStringLiteral("x%"));
}

} // namespace

TimeSheetTotals TimeSheetTotals::ofView(bool vat) {
    const frmMainMenu& window = frmMainMenu::instance();
    TimeSheetTotals t;
    t.time = window.lblCompleteTime->text();
    t.net = mdlMain::Replace(true, window.lblCosts->text(), mdlMain::sgCurrency, QString());
    if (vat) {
        const double net = valueOf(t.net);
        if (mdlMain::sgActiveProjectSet.isEmpty())
            projectVat(t, net);
        else
            setVat(t, net);
        t.net = formatted(net);
    }
    if (AccessState::AmountsHidden()) {
        t.net = t.vat = t.gross = kMask;
        t.vatCaption = maskedRates(t.vatCaption);
    }
    return t;
}
