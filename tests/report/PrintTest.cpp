/*
 * Prints a three-page invoice through the print dialog into a PDF and checks both the text of the
 * PDF and the draws sent to the printer. SetUp writes the template with its logo and takes the
 * preview surfaces away, so that Generate() goes to the printer; the answer to the dialog decides
 * whether anything is drawn. The same generator is then given preview surfaces of equal size,
 * which must yield an identical list of draws.
 */
#include "fw/Modal.h"
#include "fw/PreviewPages.h"
#include "fw/PrinterSurface.h"
#include "report/ReportFixture.h"
#include "support/PdfPrint.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A three-page invoice: header with the page number, footer at 780, a forced break, fill runs,
// a picture and several styles.
const QStringList kInvoice = {
    QStringLiteral("BEGINHeader"),
    QStringLiteral("  KTextBold = True   // the header is bold"),
    QStringLiteral("  KDrawString \"Rechnung Seite <KVHT-Page> von <KVHT-PageCount>\", 40, 40"),
    QStringLiteral("  KTextBold = False"),
    QStringLiteral("ENDHeader"),
    QStringLiteral("BEGINFooter = 780"),
    QStringLiteral("  KTextItalic = True"),
    QStringLiteral("  KDrawString \"Vielen Dank\", 40, <KVHT-PosFooter>"),
    QStringLiteral("  KTextItalic = False"),
    QStringLiteral("ENDFooter"),
    QStringLiteral("BEGINActionLog = 120, 20, 120"),
    QStringLiteral("ENDActionLog"),
    QStringLiteral("KPageBreak = 700"),
    QStringLiteral("KDrawPicture \"Logo.png\", 400, 60"),
    QStringLiteral("KPenColor = 0, 0, 128"),
    QStringLiteral("KTextSize = 11"),
};

QStringList invoice() {
    QStringList lines = kInvoice;
    // Only %1 is filled here; the bracketed fields are filled when the report runs. On a page
    // begun by a break, rows stand at 0, 200, 400 and 600, and the next, due at 800, is past the
    // break at 700.
    for (int i = 1; i <= 8; ++i) {
        lines.append(QStringLiteral("KDrawString \"Posten %1<KVHT-Space\".\", 300>12,50\", 40, "
                                    "<KVHT-Pos>")
                         .arg(i));
        lines.append(QStringLiteral("KADDPos = 200"));
    }
    return lines;
}

// A4 is 595 by 842 points, so margins of 10 leave 575 by 822 and the footer at 780 lies inside.
// Half-inch margins of 36 points would leave a height of only 770.
fw::PrinterSetup smallMargins() {
    fw::PrinterSetup setup;
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    return setup;
}

class PrintTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The script names just Logo.png; the picture lies in a folder called after the report,
        // Test.krpt, without its ending.
        QDir().mkpath(reports() + QStringLiteral("Test Resources"));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        ASSERT_TRUE(logo.save(reports() + QStringLiteral("Test Resources/Logo.png")));
        writeTemplate(QStringLiteral("Test"), invoice());
        generator->setOPreview(nullptr);
        generator->setOPreviewThumbnail(nullptr);
        generator->setOPrinterSetup(smallMargins());
    }
};

} // namespace

TEST_F(PrintTest, PrintsThreePagesEachWithItsHeaderAndTheCount) {
    const QString pdf = path(QStringLiteral("Rechnung.pdf"));
    printTo(pdf);
    QStringList printed;
    fw::PrinterSurface::setJobTap([&printed](const QString& draw) { printed.append(draw); });
    generator->Generate();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(generator->run().iPageCount, 3);

    const QStringList pages = PdfPrint::pages(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Rechnung Seite %1 von 3").arg(page)));
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Vielen Dank")));
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Posten 8")));

    // The preview of the same page size makes the very same draws.
    const fw::PrinterSetup setup = smallMargins();
    fw::PreviewPages preview(setup.Width(), setup.Height());
    fw::PreviewPages thumbnail(setup.Width(), setup.Height());
    QStringList previewed;
    preview.setTap([&previewed](const QString& draw) { previewed.append(draw); });
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    // The printer's tap is still set during the second run, so equal lists also show that the
    // preview sent no draws to the printer.
    EXPECT_EQ(previewed, printed);
    EXPECT_EQ(preview.pages(), 3);
    EXPECT_EQ(drawsWith(printed, QStringLiteral("picture")).size(), 1);
    // The header switches bold off again at its end, so three bold draws mean one header line on
    // each page and none in the rows.
    EXPECT_EQ(drawsWith(printed, QStringLiteral("bold")).size(), 3);
}

TEST_F(PrintTest, ACancelledPrintDialogDrawsNothing) {
    fw::Modal::setAnswerer([](QDialog& dialog) { dialog.done(QDialog::Rejected); });
    QStringList printed;
    fw::PrinterSurface::setJobTap([&printed](const QString& draw) { printed.append(draw); });
    generator->Generate();
    EXPECT_TRUE(printed.isEmpty());
}
