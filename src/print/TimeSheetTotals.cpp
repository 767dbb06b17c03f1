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

// The VAT, the gross total and the caption of a project set, its members' VAT computed anew: the
// gross total adds the VAT of the members that book without it. The flag that a member includes
// VAT is used up here.
void setVat(TimeSheetTotals& t, double net) {
    const SetVat set = mdlMain::SetTaxesOfSet(mdlMain::sgActiveProjectSet);
    mdlMain::bgTaxesWithMwStProjectSet = false;
    t.vat = formatted(qAbs(set.vat));
    t.vatCaption = mdlMain::VatCaption(set.rates, set.inclusive);
    t.gross = formatted(mdlMain::GrossOf(net, set.vatOnTop));
}

void projectVat(TimeSheetTotals& t, double net) {
    const double rate = mdlMain::dgTaxes;
    const bool inclusive =
        mdlMain::LoadOptionInteger(mdlMain::GetProjectKey(mdlMain::sgActiveProject),
                                   QStringLiteral("WithMwSt")) == -1;
    const double vat = mdlMain::VatOf(net, rate, inclusive);
    t.vat = formatted(qAbs(vat));
    t.vatCaption = mdlMain::VatCaption(mdlMain::VatRateItem(rate), inclusive);
    t.gross = formatted(mdlMain::GrossOf(net, inclusive ? 0 : vat));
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
