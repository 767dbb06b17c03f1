#include "print/TimeSheet.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_text.h"
#include "db/AccessState.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/PageSurface.h"
#include "log/LogTotals.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "print/TimeSheetAmounts.h"
#include "print/TimeSheetPlaces.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QLabel>

namespace {

struct Totals {
    QString net;
    QString vat;
    QString gross;
};

using TimeSheetAmounts::formatted;
using TimeSheetAmounts::valueOf;

// The VAT and gross total of a project set, its members' VAT computed anew. A member that
// prices with VAT included makes the net total the gross one; that flag is used up here.
void setVat(Totals& t, double net) {
    mdlMain::SetTaxes(QString(), mdlMain::sgActiveProjectSet);
    t.vat = formatted(mdlMain::dgSumTaxesProjectSet);
    if (mdlMain::bgTaxesWithMwStProjectSet) {
        t.gross = t.net;
        mdlMain::bgTaxesWithMwStProjectSet = false;
        return;
    }
    t.gross = formatted(mdlMain::ComRound(net + valueOf(t.vat)));
}

void projectVat(Totals& t, double net) {
    const double rate = mdlMain::dgTaxes;
    const bool inclusive =
        mdlMain::LoadOptionInteger(mdlMain::GetProjectKey(mdlMain::sgActiveProject),
                                   QStringLiteral("WithMwSt")) == -1;
    if (inclusive) {
        t.vat = formatted(mdlMain::ComRound(net / (rate + 100) * rate));
        t.gross = t.net;
        return;
    }
    t.vat = formatted(mdlMain::ComRound(net / 100 * rate));
    t.gross = formatted(mdlMain::ComRound(net + valueOf(t.vat)));
}

// The net total as the main window shows it; with VAT in force also the VAT and the gross
// total, computed from it.
Totals totalsOfView(bool vat) {
    Totals t;
    t.net = mdlMain::Replace(true, frmMainMenu::instance().lblCosts->text(), mdlMain::sgCurrency,
                             QString());
    if (vat) {
        const double net = valueOf(t.net);
        if (mdlMain::sgActiveProjectSet.isEmpty())
            projectVat(t, net);
        else
            setVat(t, net);
        t.net = formatted(net);
    }
    // Hidden amounts print as nothing earned.
    if (AccessState::AmountsHidden())
        t.net = t.vat = t.gross = QStringLiteral("0,00");
    return t;
}

} // namespace

void TimeSheet::totals() {
    breakPageBefore(m_vat ? 52 : 22);
    const int y0 = baseline();
    const Totals t = totalsOfView(m_vat);
    const frmMainMenu& window = frmMainMenu::instance();
    const auto drawValue = [this](const QString& value, int y, bool unsigned_) {
        TimeSheetPlaces::Placed placed = TimeSheetPlaces::signedAmount(value, m_withRate);
        if (unsigned_)
            placed.text.replace(QLatin1Char('-'), QStringLiteral("  "));
        m_page.DrawString(framed(placed.text), placed.x, y, 0);
    };
    m_page.DrawLine(30, y0, ruleEnd(), y0);
    m_page.setBold(true);
    int last = y0 + 15;
    if (m_vat) {
        m_page.DrawString(QStringLiteral("Summen:"), 30, y0 + 15, 0);
        drawValue(t.net, y0 + 15, false);
        m_page.DrawString(window.lblTax->text(), 30, y0 + 30, 0);
        drawValue(t.vat, y0 + 30, true);
        last = y0 + 45;
    }
    m_page.DrawString(QStringLiteral("Gesamt:"), 30, last, 0);
    m_page.DrawString(window.lblCompleteTime->text(), duration(), last, 0);
    drawValue(m_vat ? t.gross : t.net, last, false);
    m_page.DrawLine(30, last + 5, ruleEnd(), last + 5);
    m_page.DrawLine(30, last + 7, ruleEnd(), last + 7);
}
