/*
 * Checks page setups and page drawing in memory: a setup goes to text and back, and drawing calls
 * are judged by a preview page's pixels, the style in force or the texts a recording surface keeps
 * of its draws. Wrapping and line boxes are checked against widths the surface measures itself.
 * The dialog answerer is shared state, so the test that sets it clears it again.
 */
#include "fw/Modal.h"
#include "fw/PreviewPages.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordingSurface.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <functional>
#include <gtest/gtest.h>

TEST(PrinterSetup, KeepsItsSettingsInOneVersionedLine) {
    fw::PrinterSetup setup;
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                    QMarginsF(10, 20, 30, 40), QPageLayout::Point));
    setup.setPrinterName(QStringLiteral("Büro;Drucker 2"));
    const QString text = setup.SetupString();
    // The paper size stays in portrait order and the L alone turns it; the margins follow as left,
    // top, right, bottom. The printer name comes last, so its own semicolon ends nothing.
    EXPECT_TRUE(text.startsWith(QLatin1String("KVHT-Seite 1;612x792;L;10,20,30,40;")));
    fw::PrinterSetup read;
    ASSERT_TRUE(read.setSetupString(text));
    EXPECT_EQ(read.SetupString(), text);
    EXPECT_EQ(read.printerName(), QStringLiteral("Büro;Drucker 2"));
    // Landscape swaps the sides before the margins come off: 752 wide and 552 high.
    EXPECT_EQ(read.Width(), 792 - 10 - 30);
    EXPECT_EQ(read.Height(), 612 - 20 - 40);

    // In turn: no text, another version, a page without width, a margin too few, an unknown
    // orientation, and side margins of 400 + 400 = 800 on a page 612 wide. A refused text must
    // leave the earlier settings whole.
    for (const char* broken :
         {"", "KVHT-Seite 2;612x792;P;0,0,0,0;", "KVHT-Seite 1;0x792;P;0,0,0,0;",
          "KVHT-Seite 1;612x792;P;0,0,0;", "KVHT-Seite 1;612x792;X;0,0,0,0;",
          "KVHT-Seite 1;612x792;P;400,0,400,0;"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(read.setSetupString(QString::fromLatin1(broken)));
        EXPECT_EQ(read.SetupString(), text);
    }
}

TEST(PrinterSetup, ACancelledPageSetupChangesNothing) {
    fw::Modal::setAnswerer([](QDialog& dialog) { dialog.done(QDialog::Rejected); });
    fw::PrinterSetup setup;
    const QString before = setup.SetupString();
    EXPECT_FALSE(setup.PageSetupDialog());
    EXPECT_EQ(setup.SetupString(), before);
    fw::Modal::setAnswerer({});
}

TEST(PageSurface, PreviewPagesHaveThePagesSizeAndKeepTheFirstPage) {
    fw::PreviewPages pages(300, 400, 2.0);
    EXPECT_EQ(pages.current().size(), QSize(600, 800));
    pages.DrawLine(0, 10, 300, 10);
    pages.NextPage();
    EXPECT_EQ(pages.pages(), 2);
    // At scale 2 the line at y 10 lies around pixel row 20, on the first page only.
    EXPECT_EQ(pages.first().pixelColor(100, 20), QColor(Qt::black));
    EXPECT_EQ(pages.current().pixelColor(100, 20), QColor(Qt::white));
}

TEST(PageSurface, SettingsAreHeldWithinTheirLimits) {
    fw::RecordingSurface page(500, 800);
    page.setTextSize(0);
    EXPECT_EQ(page.style().size, 1);
    page.setTextSize(1e9);
    EXPECT_EQ(page.style().size, 1000);
    page.setPenWidth(-3);
    EXPECT_EQ(page.style().penWidth, 0);
    page.setForeColor(300, -1, 20);
    EXPECT_EQ(page.style().color, QColor(255, 0, 20));
    page.setTextSize(12);
    // The huge text only has to be survived. The check below reads the line drawn after it, whose
    // ends are pulled in to 100000 either way.
    page.DrawString(QString(1'000'000, QLatin1Char('x')), 2'000'000'000, -2'000'000'000, 10);
    page.DrawLine(-2'000'000'000, 0, 2'000'000'000, 0);
    EXPECT_EQ(page.draws().last(), QStringLiteral("line -100000.00,0.00 100000.00,0.00 System "
                                                  "12.00 #ff0014 pen 0"));
}

TEST(PageSurface, AWidthMeasuredBeforeIsTheOneOfTheFontInForceNow) {
    const QString text = QStringLiteral("Summe: 1.234,56 € ").repeated(50);
    // Each style measured on a surface that measures again and again, and on a new one.
    const std::function<void(fw::PageSurface&)> styles[] = {
        [](fw::PageSurface& s) { s.setTextSize(10); },
        [](fw::PageSurface& s) { s.setTextSize(20); },
        [](fw::PageSurface& s) {
            s.setTextSize(20);
            s.setBold(true);
        },
        [](fw::PageSurface& s) {
            s.setTextSize(20);
            s.setItalic(true);
        },
        [](fw::PageSurface& s) { s.setTextFont(QStringLiteral("DejaVu Serif")); },
        [](fw::PageSurface& s) { s.setTextSize(10); }, // the first again
    };
    fw::RecordingSurface reused(500, 800);
    QList<double> widths;
    for (const auto& style : styles) {
        reused.resetStyle();
        style(reused);
        fw::RecordingSurface fresh(500, 800);
        style(fresh);
        widths << reused.StringWidth(text);
        EXPECT_DOUBLE_EQ(reused.StringWidth(text), widths.last());
        EXPECT_DOUBLE_EQ(fresh.StringWidth(text), widths.last()) << widths.size();
    }
    EXPECT_NEAR(widths[1], 2 * widths[0], widths[0] * 0.01);
    EXPECT_GT(widths[2], widths[1]);
    // The first style returns after others have measured the same text, so a width remembered by
    // the text alone would be wrong here.
    EXPECT_EQ(widths[5], widths[0]);
}

// The engine keeps texts clear of a page's footer by the boxes of their lines: each line's box
// before it is drawn, and where in the text the line it refused begins.
TEST(PageSurface, ACheckSeesEachLinesBoxAndStopsTheTextAtTheLineItRefuses) {
    fw::RecordingSurface page(500, 800);
    const QString text = QStringLiteral("eins\rzwei drei vier\r\nfünf");
    // The cut to int drops a fraction and the added 1 makes up for it: "zwei drei" fits, "vier"
    // needs a line of its own.
    const int wrap = int(page.StringWidth(QStringLiteral("zwei drei"))) + 1;
    // Surfaces measure at 72 dots per inch: a point is a dot.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    const QFontMetricsF metrics(fw::PageSurface::measuringFont(page.style()), &device);
    QList<QRectF> boxes;
    // The check accepts two boxes and refuses the third, that of "vier". DrawString returns where
    // that line begins, index 15, and leaves it undrawn: three boxes, two draws.
    EXPECT_EQ(page.DrawString(text, 10, 100, wrap,
                              [&boxes](const fw::PageSurface::TextLine& line) {
                                  boxes << line.box();
                                  return boxes.size() < 3;
                              }),
              text.indexOf(QLatin1String("vier")));
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(page.draws().size(), 2);
    EXPECT_EQ(boxes[0].left(), 10);
    EXPECT_NEAR(boxes[0].width(), page.StringWidth(QStringLiteral("eins")), 0.01);
    EXPECT_NEAR(boxes[1].width(), page.StringWidth(QStringLiteral("zwei drei")), 0.01);
    for (int line = 0; line < 3; ++line) {
        // The y given to DrawString is the first line's baseline, not the top of the text.
        const double baseline = 100 + line * metrics.lineSpacing();
        EXPECT_NEAR(boxes[line].top(), baseline - metrics.ascent(), 0.01) << line;
        EXPECT_NEAR(boxes[line].bottom(), baseline + metrics.descent(), 0.01) << line;
    }

    // With the earlier draws forgotten, the count below is the second run's alone: four lines, as
    // "\r\n" ends one line, not two.
    page.forget();
    EXPECT_EQ(
        page.DrawString(text, 10, 100, wrap, [](const fw::PageSurface::TextLine&) { return true; }),
        text.size());
    EXPECT_EQ(page.draws().size(), 4);
}
