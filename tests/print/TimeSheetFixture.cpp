/*
 * Sets up a main window, known settings and recording hooks so that tests can run a print and
 * compare what it drew. SetUp sends the preview into preview and the chooser's titles into titles;
 * tapJobs does the same for print jobs and printed. A test fills the list, calls printTo and
 * tapJobs before it prints, then reads the draws through textsAt and rowsAt, which expect the
 * coordinates in the form that whole gives them.
 */
#include "print/TimeSheetFixture.h"

#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "fw/PrinterSetup.h"
#include "fw/PrinterSurface.h"
#include "log/LogTotals.h"
#include "mainwindow/frmMainMenu.h"
#include "report/authoring/ReportChooserHooks.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/mdlMain_printsettings.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "support/ContextMenuClick.h"
#include "support/PdfPrint.h"

#include <QRegularExpression>
#include <QTest>

// The settings are globals that outlive a test, so they are set afresh here. The page of 922 by
// 842 points loses 36 on each side in sheetPage, which leaves 850 by 770, the size of the
// recording page.
void TimeSheetFixture::SetUp() {
    CalcFixture::SetUp();
    mdlMain::bgStartTimeCol = mdlMain::bgEndTimeCol = true;
    mdlMain::bgPrintWithPrice = true;
    mdlMain::sgBeforeAmount = QStringLiteral("€");
    mdlMain::sgBehindAmount.clear();
    mdlMain::sgCurrency = QStringLiteral("€");
    mdlMain::dgTaxes = 0;
    mdlMain::dgSumTaxesProjectSet = 0;
    mdlMain::bgTaxesWithMwStProjectSet = false;
    frmMainMenu::instance();
    ReportChooserHooks::Hooks& chooser = ReportChooserHooks::hooks();
    chooser.SetTitle.set([this](const QString& title) { titles << title; });
    chooser.PreviewPage.set([this] { return &preview; });
    sheetPage(QPageSize(QSizeF(922, 842), QPageSize::Point), QPageLayout::Portrait);
}

void TimeSheetFixture::sheetPage(const QPageSize& size, QPageLayout::Orientation orientation,
                                 const QString& report) {
    fw::PrinterSetup setup;
    setup.setPageLayout(
        QPageLayout(size, orientation, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    mdlMain::SaveLoadPrintSettings(setup.SetupString(), report);
}

const QList<TimeSheetFixture::Paper>& TimeSheetFixture::usualPapers() {
    static const QList<Paper> papers = {{"A4 hoch", QPageSize::A4, QPageLayout::Portrait},
                                        {"A4 quer", QPageSize::A4, QPageLayout::Landscape},
                                        {"Letter", QPageSize::Letter, QPageLayout::Portrait},
                                        {"Letter quer", QPageSize::Letter, QPageLayout::Landscape}};
    return papers;
}

void TimeSheetFixture::TearDown() {
    // The hooks and the job tap capture this, so they are emptied before the fixture goes; a later
    // call would otherwise reach a destroyed object.
    ReportChooserHooks::Hooks& chooser = ReportChooserHooks::hooks();
    chooser.SetTitle.set({});
    chooser.PreviewPage.set({});
    fw::PrinterSurface::setJobTap({});
    if (frmMainMenu::exists())
        delete &frmMainMenu::instance();
    CalcFixture::TearDown();
}

void TimeSheetFixture::rows(const QList<QStringList>& cells) {
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    list.DeleteAllRows();
    for (const QStringList& row : cells)
        list.AddRow(row);
}

void TimeSheetFixture::plainRows(int n) {
    QList<QStringList> cells;
    for (int i = 1; i <= n; ++i)
        cells << QStringList{QStringLiteral("Zeile %1").arg(i),
                             QStringLiteral("30.05.2003"),
                             QStringLiteral("09:00:00 Uhr"),
                             QStringLiteral("10:00:00 Uhr"),
                             QStringLiteral("01:00:00"),
                             QStringLiteral("€1,00"),
                             QStringLiteral("7"),
                             QStringLiteral("60")};
    rows(cells);
}

void TimeSheetFixture::printTo(const QString& pdf) {
    // Assignment alone would build the new DialogAnswers first and destroy the old one after it.
    answers.reset(); // before the new one takes the seam
    answers = std::make_unique<DialogAnswers>(PdfPrint::into(pdf));
}

void TimeSheetFixture::doubleClickInChooser(const QString& report) {
    mdlMain::ShowReports();
    frmReports& chooser = frmReports::instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    int row = 0;
    while (row < chooser.lstReportFiles->ListCount() &&
           chooser.lstReportFiles->Cell(row, 0) != report)
        ++row;
    const QPoint at = pointOf(*chooser.lstReportFiles, row);
    QTest::mouseClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
    // Plain event processing does not carry out deleteLater, so deferred deletions are sent by
    // hand. A chooser that still exists after that is deleted directly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (frmReports::exists())
        delete &frmReports::instance();
}

void TimeSheetFixture::tapJobs() {
    // Draws are appended, so those of earlier jobs stay in printed until a test clears it.
    fw::PrinterSurface::setJobTap([this](const QString& draw) { printed << whole(draw); });
}

QString TimeSheetFixture::whole(QString draw) {
    // A fraction of exactly two zeros goes: "30.00,140.00" becomes "30,140". "12.50" stays, and so
    // does "1.000", where no word boundary follows the second zero.
    static const QRegularExpression fraction(QStringLiteral("(\\d)\\.00\\b"));
    return draw.replace(fraction, QStringLiteral("\\1"));
}

QStringList TimeSheetFixture::drawn() const {
    QStringList draws;
    for (const QString& draw : preview.draws())
        draws << whole(draw);
    return draws;
}

QStringList TimeSheetFixture::textsAt(const QStringList& draws, int y) {
    QStringList found;
    const QString place = QStringLiteral(",%1").arg(y);
    for (const QString& draw : draws) {
        if (!draw.startsWith(QLatin1String("text ")))
            continue;
        // The second word of a draw is its place. A text "Satz" at 30,140 gives "30:Satz"; the
        // text runs from the first quote to the end, so quotes inside it survive and chopped takes
        // the closing one.
        const QString at = draw.section(QLatin1Char(' '), 1, 1);
        if (at.endsWith(place) && at.count(QLatin1Char(',')) == 1)
            found << at.section(QLatin1Char(','), 0, 0) + QLatin1Char(':') +
                         draw.section(QLatin1Char('"'), 1).chopped(1);
    }
    return found;
}

QList<int> TimeSheetFixture::rowsAt(const QStringList& draws, int x) {
    QList<int> found;
    // The comma ends the number, so an x of 30 does not match a text at 300.
    const QString place = QStringLiteral("text %1,").arg(x);
    for (const QString& draw : draws)
        if (draw.startsWith(place))
            found << draw.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1).toInt();
    return found;
}
