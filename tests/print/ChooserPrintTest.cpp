#include "print/TimeSheetFixture.h"

#include "db/mdlMain_database.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"
#include "support/PdfPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A user's way to an invoice: "Drucken", a double-click on the delivered invoice, an address
// (picked in the address book above, stood in for here), the subject typed in its window and
// the printer, here a PDF file.
class ChooserPrintTest : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        CReportGenerator().CreateReportFolder();
        ASSERT_TRUE(fw::writeTextFile(mdlMain::sgDatabasePath +
                                          "Reports/Global Resources/InvoiceNumber.kinp",
                                      "4711\r", fw::Encoding::MacRoman));
        ReportDialogs::pickAddress().set([](CReportGenerator& run) {
            run.sAddressCompany = QStringLiteral("Bäckerei Groß");
            run.sAddressPlace = QStringLiteral("Wien");
            ReportDialogs::askSubject()(run);
        });
        ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
        pdf = path("Rechnung.pdf");
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* subject = qobject_cast<frmSubject*>(&dialog)) {
                subject->txtSubject->setText(QStringLiteral("Wartung März"));
                subject->cmdGenerate->click();
            } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
                print->done(QDialog::Accepted);
            } else {
                shown << dialog.windowTitle();
                DialogAnswers::pressDefault(dialog);
            }
        });
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        ReportDialogs::askSubject().set({});
        TimeSheetFixture::TearDown();
    }

    QString pdf;
    QStringList shown;
};

} // namespace

TEST_F(ChooserPrintTest, AnInvoicePrintedFromTheChooserCarriesSubjectRowsAndNumber) {
    plainRows(3);
    mdlMain::ShowReports();
    frmReports& chooser = frmReports::instance();
    const QStringList names = [&chooser] {
        QStringList all;
        for (int row = 0; row < chooser.lstReportFiles->ListCount(); ++row)
            all << chooser.lstReportFiles->Cell(row, 0);
        return all;
    }();
    ASSERT_TRUE(names.contains("Rechnung.krpt")) << names.join('|').toStdString();
    chooser.lstReportFiles->setListIndex(int(names.indexOf("Rechnung.krpt")));
    chooser.lstReportFiles_DoubleClick();

    ASSERT_TRUE(QFileInfo::exists(pdf)) << shown.join('|').toStdString();
    const QString text = PdfPrint::pages(pdf).join('\n');
    EXPECT_TRUE(text.contains("Wartung März"))
        << text.toStdString(); // "Betreff" may come as a ligature
    EXPECT_TRUE(text.contains("Bäckerei Groß"));
    for (const char* row : {"Zeile 1", "Zeile 2", "Zeile 3"})
        EXPECT_TRUE(text.contains(row)) << row;
    EXPECT_TRUE(text.contains("Rechnung Nr. 4712")) << text.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReports::exists());
}

TEST_F(ChooserPrintTest, ATemplateGoneBeforeTheDoubleClickIsToldOnceAndNothingPrints) {
    plainRows(1);
    mdlMain::ShowReports();
    frmReports& chooser = frmReports::instance();
    int row = 0;
    while (chooser.lstReportFiles->Cell(row, 0) != "Angebot.krpt")
        ASSERT_LT(++row, chooser.lstReportFiles->ListCount());
    ASSERT_TRUE(QFile::remove(mdlMain::sgDatabasePath + "Reports/Angebot.krpt"));
    chooser.lstReportFiles->setListIndex(row);
    chooser.lstReportFiles_DoubleClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(answers->allText().count("konnte nicht gelesen werden"), 1)
        << answers->allText().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReports::exists());
}
