/*
 * Fills a generator from the main window and starts it, and finds the page setup that belongs to a
 * report name. The totals and the budget travel as caption texts: they are read from two windows
 * into Captions, turned into Figures by ReportViewFigures::of and copied into the generator. All
 * of this must be done before Generate(), which may run the whole report before it returns. Page
 * setups are loaded and stored through SaveLoadPrintSettings.
 */
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"

#include "db/AccessState.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/frmInfo.h"
#include "report/authoring/Log.h"
#include "report/authoring/ReportViewFigures.h"
#include "report/authoring/mdlMain_printsettings.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <QLabel>

namespace {

// The captions of the main window's totals as they stand.
void readMainCaptions(ReportViewFigures::Captions& c) {
    const frmMainMenu& window = frmMainMenu::instance();
    c.completeTime = window.lblCompleteTime->text();
    c.costs = window.lblCosts->text();
    c.tax = window.lblTax->text();
    c.taxes = window.lblTaxes->text();
    c.profit = window.lblProfit->text();
    c.percent = window.lblPercent->text();
}

// The statistics window's budget, computed anew for the active project or set in a hidden
// window that is closed afterwards, also when it was open before.
void readStatisticsCaptions(ReportViewFigures::Captions& c) {
    frmInfo& info = frmInfo::hiddenInstance();
    info.hide();
    // The order matters: SetInfos() fills the labels, they are read next, and close() comes last
    // because the window need not exist after it.
    info.SetInfos();
    c.budget = info.lblBudget->text();
    c.restBudget = info.lblRestBudget->text();
    info.close();
}

void setFigures(CReportGenerator& generator, const ReportViewFigures::Figures& f) {
    generator.sActionLogCompleteTime = f.completeTime;
    generator.sActionLogCompleteAmount = f.completeAmount;
    generator.sActionLogCompleteTax = f.completeTax;
    generator.sActionLogCompleteTaxes = f.completeTaxes;
    generator.sActionLogCompleteAmountWithTaxes = f.completeAmountWithTaxes;
    generator.sBudget = f.budget;
    generator.sBudgetAvailable = f.budgetAvailable;
    generator.sBudgetAvailablePercent = f.budgetAvailablePercent;
    generator.sBudgetPercent = f.budgetPercent;
}

} // namespace

namespace mdlKernelExtensionsDesktop {

bool StartReportGenerator(CReportGenerator& generator, const QString& reportName,
                          const fw::PrinterSetup& setup, bool thumbnail, bool dialogs) {
    // Tested before the first setter, so a run under way keeps the name, the setup and the figures
    // it began with.
    if (generator.running()) {
        qCWarning(lcAuthoring).noquote()
            << "a run is under way: the report" << reportName << "is not started";
        return false;
    }
    generator.setSReportName(reportName);
    generator.setOPrinterSetup(setup);
    generator.setBThumbnail(thumbnail);
    generator.setBDisplayDialogs(dialogs);
    generator.setSReportPath(mdlMain::sgDatabasePath + QStringLiteral("Reports/"));
    // An active project set goes before the single project, whose name is used only when no set is
    // active.
    generator.setSProjectName(mdlMain::sgActiveProjectSet.isEmpty() ? mdlMain::sgActiveProject
                                                                    : mdlMain::sgActiveProjectSet);
    generator.setActionLogRows(frmMainMenu::instance().AllRows());
    generator.setSCurrency(mdlMain::sgCurrency);
    generator.setBAmountsHidden(AccessState::AmountsHidden());
    ReportViewFigures::Captions captions;
    readMainCaptions(captions);
    readStatisticsCaptions(captions);
    setFigures(generator, ReportViewFigures::of(captions, mdlMain::sgCurrency));
    // The true below means that the generator was started, not that a page came out: with an
    // unreadable template Generate() tells the user and returns early.
    generator.Generate();
    return true;
}

std::optional<fw::PrinterSetup> GetPrintSettings(const QString& reportName, bool dialog) {
    fw::PrinterSetup setup;
    // The empty first argument makes this call a load. Text ending in "\r\n" loses both characters
    // below, one per step.
    QString stored = mdlMain::SaveLoadPrintSettings(QString(), reportName);
    // The stored text ends with its line end; the setup reads the line.
    while (stored.endsWith(QLatin1Char('\n')) || stored.endsWith(QLatin1Char('\r')))
        stored.chop(1);
    // A report without stored settings gives an empty text; it keeps the default setup and causes
    // no warning.
    if (!stored.isEmpty() && !setup.setSetupString(stored))
        qCWarning(lcAuthoring).noquote()
            << "print settings of" << reportName << "not readable: the default page setup";
    if (!dialog)
        return setup;
    if (!setup.PageSetupDialog())
        return std::nullopt;
    // Reached only after a confirmed dialog. The text in the first argument makes this call a
    // store, and its empty result is not needed.
    mdlMain::SaveLoadPrintSettings(setup.SetupString(), reportName);
    return setup;
}

} // namespace mdlKernelExtensionsDesktop
