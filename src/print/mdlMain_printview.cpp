/*
 * Runs one report over the main window's current view. PrintActualView shows both time columns,
 * printOrPreview fetches the page setup and picks the built-in time sheet or a template, and the
 * columns are put back afterwards. The steps share the column flags in mdlMain and the list filled
 * by them. The restoring stands outside printOrPreview, so a run that ends early, without a setup
 * or a print job, still gives the user's columns back.
 */
#include "print/mdlMain_printview.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/PrinterSurface.h"
#include "log/ViewRows.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "print/Log.h"
#include "print/TimeSheet.h"
#include "report/authoring/ReportChooserHooks.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <memory>

namespace {

const QString kTimeSheet = QStringLiteral("Stundenzettel");
constexpr int kPreviewRows = 2;

// The list's page anew: what is printed is read apart from the list (frmMainMenu::AllRows).
void fillView() {
    frmMainMenu::instance().FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                    mdlMain::sgEndTimeView);
}

// The start and end columns as the user had them, while the run shows both.
struct TimeColumns {
    bool start = true;
    bool end = true;
    bool switched = false;
};

// A list without its time cells is filled anew with them: a cumulated view prints the rows its
// list holds.
TimeColumns showTimeColumns() {
    TimeColumns before{mdlMain::bgStartTimeCol, mdlMain::bgEndTimeCol, false};
    if (before.start && before.end)
        return before;
    // Set only when a column was hidden, so that restoreTimeColumns spares an unchanged list the
    // second filling.
    before.switched = true;
    mdlMain::bgStartTimeCol = true;
    mdlMain::bgEndTimeCol = true;
    mdlKernelExtensionsDesktop::DisplayColumns();
    fillView();
    return before;
}

void restoreTimeColumns(const TimeColumns& before) {
    if (!before.switched)
        return;
    // With start hidden and end shown, before holds false, true, true: both flags were set to true
    // for the run, and here start returns to false.
    mdlMain::bgStartTimeCol = before.start;
    mdlMain::bgEndTimeCol = before.end;
    mdlKernelExtensionsDesktop::DisplayColumns();
    fillView();
}

void runTemplate(const QString& reportName, const fw::PrinterSetup& setup) {
    ReportChooserHooks::Hooks& chooser = ReportChooserHooks::hooks();
    // The chooser bears the report's name while the template runs and gets its own title back
    // below.
    chooser.SetTitle(reportName);
    const auto generator = std::make_shared<CReportGenerator>();
    mdlKernelExtensionsDesktop::StartReportGenerator(*generator, reportName, setup, false, true);
    chooser.SetTitle(QStringLiteral("Report wählen"));
}

void previewTimeSheet(const fw::PrinterSetup& setup) {
    fw::PageSurface* page = ReportChooserHooks::hooks().PreviewPage();
    if (!page) {
        qCWarning(lcPrint) << "no preview page: the time sheet is not previewed";
        return;
    }
    TimeSheet(*page, setup.Height()).draw(kPreviewRows);
}

void printTimeSheet(const fw::PrinterSetup& setup) {
    // Without a job there is nothing to draw on. Otherwise the job is held here until the drawing
    // is done, as the sheet keeps only a reference to it.
    const std::unique_ptr<fw::PrinterSurface> job = fw::PrinterSurface::ask(setup);
    if (!job)
        return;
    TimeSheet(*job, setup.Height()).draw(-1);
}

void printOrPreview(const QString& reportName, bool preview) {
    const std::optional<fw::PrinterSetup> setup =
        mdlKernelExtensionsDesktop::GetPrintSettings(reportName, !preview);
    if (!setup)
        return;
    if (reportName != kTimeSheet)
        runTemplate(reportName, *setup);
    else if (preview)
        previewTimeSheet(*setup);
    else
        printTimeSheet(*setup);
}

} // namespace

namespace mdlMain {

void PrintActualView(const QString& reportName, bool preview) {
    // Only printing is refused for an empty view; a preview goes on. The test comes before the
    // columns are switched, so this return has nothing to restore.
    if (!preview && frmMainMenu::instance().AllRows()->count(1) == 0) {
        MsgBox(true, QStringLiteral("Es gibt keine Buchungen zum Drucken!"), QString(),
               QStringLiteral("KV-Horatally"));
        return;
    }
    const TimeColumns before = showTimeColumns();
    printOrPreview(reportName, preview);
    restoreTimeColumns(before);
}

} // namespace mdlMain
