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
#include <QRegularExpression>

namespace {

struct Totals {
    QString net;
    QString vat;
    QString gross;
    QString vatCaption;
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
    t.vat = formatted(mdlMain::VatOf(net, rate, inclusive));
    if (inclusive) {
        t.gross = t.net;
        return;
    }
    t.gross = formatted(mdlMain::ComRound(net + valueOf(t.vat)));
}

// The main window's VAT caption; while amounts are hidden its rates read "x%".
QString vatCaption() {
    const QString caption = frmMainMenu::instance().lblTax->text();
    if (!AccessState::AmountsHidden())
        return caption;
    static const QRegularExpression rate(QStringLiteral("\\d+(?:[.,]\\d+)?\\s*%"));
    return QString(caption).replace(rate, QStringLiteral("x%"));
}

// The net total as the main window shows it; with VAT in force also the VAT and the gross
// total, computed from it. Hidden amounts print as the main window's mask.
Totals totalsOfView(bool vat) {
    Totals t;
    t.vatCaption = vatCaption();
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
    if (AccessState::AmountsHidden())
        t.net = t.vat = t.gross = QStringLiteral("x.xx");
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
        text(framed(placed.text), placed.x, y);
    };
    rule(y0);
    m_page.setBold(true);
    int last = y0 + 15;
    if (m_vat) {
        text(QStringLiteral("Summen:"), 30, y0 + 15);
        drawValue(t.net, y0 + 15, false);
        text(t.vatCaption, 30, y0 + 30);
        drawValue(t.vat, y0 + 30, true);
        last = y0 + 45;
    }
    text(QStringLiteral("Gesamt:"), 30, last);
    text(window.lblCompleteTime->text(), duration(), last);
    drawValue(m_vat ? t.gross : t.net, last, false);
    rule(last + 5);
    rule(last + 7);
}
