#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/LogRowWriter.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/mdlMain_printview.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using mdlMain::PrintActualView;

class SheetOnPaper : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        frmMainMenu& window = frmMainMenu::instance();
        window.lblCosts->setText("€864,20");
        window.lblCompleteTime->setText("123:00:00 Std");
        window.lblTax->setText("MwSt. 19% :");
    }
    void TearDown() override {
        mdlMain::sgCurrency = "€";
        TimeSheetFixture::TearDown();
    }
    // Prints the sheet into a PDF file and gives its words.
    PdfPrint::Layout print() {
        const QString pdf = path("Stundenzettel.pdf");
        QFile::remove(pdf);
        printTo(pdf);
        PrintActualView("Stundenzettel", false);
        return PdfPrint::layout(pdf);
    }
    // Prints the sheet on every usual paper, with the rate column and without, and hands each
    // print to check.
    void printEverySheet(const std::function<void(const PdfPrint::Layout&, bool withRate)>& check) {
        for (const Paper& paper : usualPapers()) {
            for (const bool withRate : {true, false}) {
                SCOPED_TRACE(std::string(paper.name) + (withRate ? " with rates" : " without"));
                mdlMain::bgPrintWithPrice = withRate;
                sheetPage(QPageSize(paper.size), paper.orientation);
                check(print(), withRate);
            }
        }
    }
    static QStringList texts(const PdfPrint::Layout& layout) {
        QStringList all;
        for (const PdfPrint::Word& word : layout.words)
            all << word.text;
        return all;
    }
};

TEST_F(SheetOnPaper, TheWholeSheetStandsOnEveryUsualPage) {
    mdlMain::dgTaxes = 19;
    mdlMain::sgBehindAmount = "netto";
    rows({{"Ein Text von vierundzwanzig Zeichen", "30.05.2003", "09:00:00 Uhr", "10:00:00 Uhr",
           "01:00:00", "€9.876,54", "", "1234.5"},
          {"Kurz", "31.05.2003", "10:00:00 Uhr", "23:00:00 Uhr", "13:00:00", "€-1.234,56", "",
           "-60"}});
    printEverySheet([](const PdfPrint::Layout& layout, bool withRate) {
        ASSERT_EQ(layout.pages.size(), 1);
        EXPECT_EQ(layout.outside(35), QStringList());
        const QStringList words = texts(layout);
        for (const char* word :
             {"Gesamt:", "123:00:00", "1.028,40", "Betrag", "9.876,54", "-1.234,56", "netto"})
            EXPECT_TRUE(words.contains(word)) << word << " in " << words.join(' ').toStdString();
        EXPECT_EQ(words.contains("Stundens."), withRate);
        EXPECT_EQ(words.contains("1.234,50"), withRate);
    });
}

// Texts of the widest letters are cut by their width: a row's text before the date, the name
// of the project set before the page's edge.
TEST_F(SheetOnPaper, WideTextsAreCutWhereTheirRoomEnds) {
    const QString set = QStringLiteral("WMÖW").repeated(25);
    mdlMain::sgActiveProjectSet = set;
    rows({{QStringLiteral("W").repeated(24), "24.09.2026", "09:00:00 Uhr", "10:00:00 Uhr",
           "01:00:00", "€9.876,54", "", "60"},
          {QStringLiteral("WMÖW WMÖW ").repeated(10), "24.09.2026", "09:00:00 Uhr", "10:00:00 Uhr",
           "01:00:00", "€1,00", "", "60"},
          {"Kurz", "24.09.2026", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", "€1,00", "", "60"}});
    printEverySheet([](const PdfPrint::Layout& layout, bool) {
        EXPECT_EQ(layout.outside(35), QStringList());
        EXPECT_EQ(layout.overlaps(), QStringList());
        const QStringList words = texts(layout);
        EXPECT_EQ(words.filter(QRegularExpression("^WW+\\.\\.\\.$")).size(), 1);
        EXPECT_EQ(words.filter(QRegularExpression("^Projektgruppe:$")).size(), 1);
        EXPECT_EQ(words.filter(QRegularExpression("\\.\\.\\.$")).size(), 3);
        EXPECT_TRUE(words.contains("Kurz"));
    });
    mdlMain::sgActiveProjectSet.clear();
}

TEST_F(SheetOnPaper, AnAmountLosesOnlyTheCurrencyTheListPutsBeforeIt) {
    for (const char* currency : {"€", "EUR", ""}) {
        SCOPED_TRACE(currency);
        mdlMain::sgCurrency = QString::fromUtf8(currency);
        rows({{"Plus", "-", "", "", "", LogRowWriter::amountText(1234.5), "", "60"},
              {"Minus", "-", "", "", "", LogRowWriter::amountText(-7.25), "", "60"}});
        for (const bool withRate : {true, false}) {
            mdlMain::bgPrintWithPrice = withRate;
            preview.forget();
            PrintActualView("Stundenzettel", true);
            const QString plus = textsAt(drawn(), 140).join('|');
            const QString minus = textsAt(drawn(), 155).join('|');
            EXPECT_TRUE(plus.contains(":EUR 1.234,50")) << plus.toStdString();
            EXPECT_TRUE(minus.contains(":EUR -7,25")) << minus.toStdString();
        }
    }
}

// Amounts the main window hides print as its mask, whether the list and the totals already hide
// them or still show the figures of before Silent Mode was switched on.
TEST_F(SheetOnPaper, HiddenAmountsPrintAsTheMaskAndNeverAsANumber) {
    for (const double amount : {45.90, -1200.0, 12345.67})
        program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", amount);
    for (const bool filledHidden : {true, false}) {
        for (const double taxes : {0.0, 19.0}) {
            for (const bool withRate : {true, false}) {
                SCOPED_TRACE(testing::Message() << "filled hidden " << filledHidden << ", VAT "
                                                << taxes << ", rates " << withRate);
                setOption("ProjectTaxes", taxes);
                mdlMain::bgPrintWithPrice = withRate;
                mdlMain::SaveOption(0, "SilentMode", "Null", filledHidden ? "-1" : "0", "Null");
                frmMainMenu::instance().FillLog(false, "", "", "");
                mdlMain::dgTaxes = taxes;
                mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
                const QStringList words = texts(print());
                EXPECT_EQ(words.filter(QRegularExpression("\\d,\\d\\d")), QStringList());
                EXPECT_EQ(words.count("x.xx"), (withRate ? 6 : 3) + (taxes ? 3 : 1));
            }
        }
    }
}

} // namespace
