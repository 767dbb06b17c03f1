#include "db/CProjectSets.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/LogTotals.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/mdlMain_printview.h"
#include "view/mdlMain_view.h"

#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using mdlMain::PrintActualView;

class SheetTotals : public TimeSheetFixture {
protected:
    // The totals block of an empty view's preview: its top rule lies at 140.
    QStringList block(const QString& net, const QString& time = "12:30:00 Std") {
        frmMainMenu& window = frmMainMenu::instance();
        window.lblCosts->setText(net);
        window.lblCompleteTime->setText(time);
        window.lblTax->setText("MwSt. 19% :");
        preview.forget();
        PrintActualView("Stundenzettel", true);
        QStringList found;
        for (int y : {155, 170, 185})
            found << textsAt(drawn(), y);
        return found;
    }
    QStringList lines() const {
        QStringList found;
        for (const QString& draw : drawn())
            if (draw.startsWith("line ") && !draw.startsWith("line 30,125"))
                found << draw.section(' ', 1, 2) + (draw.contains(" bold ") ? " bold" : "");
        return found;
    }
};

TEST_F(SheetTotals, WithoutVatOneBoldLineGivesTimeAndAmount) {
    mdlMain::bgPrintWithPrice = false;
    EXPECT_EQ(block("€1.234,56"),
              QStringList({"30:Gesamt:", "589:12:30:00 Std", "690:EUR 1.234,56"}));
    EXPECT_EQ(lines(),
              QStringList({"30,140 780,140", "30,160 780,160 bold", "30,162 780,162 bold"}));
    const QStringList texts = drawn().filter(QRegularExpression("^text \\d+,155 "));
    EXPECT_EQ(texts.filter(" bold ").size(), 3);
}

TEST_F(SheetTotals, VatAndGrossFollowTheProjectsRate) {
    struct Case {
        const char* name;
        QString net;
        bool inclusive;
        bool silent;
        QStringList expected;
    };
    const Case cases[] = {
        {"VAT on top",
         "€100,00",
         false,
         false,
         {"30:Summen:", "636:EUR 100,00", "30:MwSt. 19% :", "645:EUR 19,00",
          "30:Gesamt:", "512:12:30:00 Std", "636:EUR 119,00"}},
        {"VAT included",
         "€119,00",
         true,
         false,
         {"30:Summen:", "636:EUR 119,00", "30:MwSt. 19% : inkl.", "645:EUR 19,00",
          "30:Gesamt:", "512:12:30:00 Std", "636:EUR 119,00"}},
        // The VAT of a negative total prints without its sign.
        {"a negative total",
         "€-100,00",
         false,
         false,
         {"30:Summen:", "631:EUR -100,00", "30:MwSt. 19% :", "645:EUR 19,00",
          "30:Gesamt:", "512:12:30:00 Std", "631:EUR -119,00"}},
        // Hidden amounts hide the rate too.
        {"hidden amounts",
         "x.xx",
         false,
         true,
         {"30:Summen:", "655:EUR x.xx", "30:MwSt. x% :", "655:EUR x.xx",
          "30:Gesamt:", "512:12:30:00 Std", "655:EUR x.xx"}},
        // A total ends where the rows' amounts end, whatever its length.
        {"a large total",
         "€12.345,67",
         false,
         false,
         {"30:Summen:", "615:EUR 12.345,67", "30:MwSt. 19% :", "624:EUR 2.345,68",
          "30:Gesamt:", "512:12:30:00 Std", "615:EUR 14.691,35"}},
    };
    mdlMain::dgTaxes = 19;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFlag("WithMwSt", c.inclusive);
        mdlMain::SaveOption(0, "SilentMode", "Null", c.silent ? "-1" : "0", "Null");
        EXPECT_EQ(block(c.net), c.expected);
    }
    EXPECT_EQ(lines(),
              QStringList({"30,140 850,140", "30,190 850,190 bold", "30,192 850,192 bold"}));
}

TEST_F(SheetTotals, AmountsAreReadInEveryRegion) {
    mdlMain::dgTaxes = 19;
    const QStringList german = block("€1.234,56");
    EXPECT_EQ(german.mid(0, 4),
              QStringList({"30:Summen:", "624:EUR 1.234,56", "30:MwSt. 19% :", "636:EUR 234,57"}));
    EXPECT_EQ(german.last(), "624:EUR 1.469,13");
    // A region with the decimal point shows its totals with it.
    RegionScope american(RegionScope::american());
    const QStringList point = block("€1,234.56");
    EXPECT_EQ(point[1], "624:EUR 1,234.56");
    EXPECT_EQ(point[3], "636:EUR 234,57");
    EXPECT_EQ(point.last(), "624:EUR 1,469.13");
}

TEST_F(SheetTotals, ABlockWithoutRoomBeginsANewPageWithTheHead) {
    struct Case {
        double taxes;
        int pages;
        int top;
    };
    // 40 rows end at 725: a block of 22 points still fits above 770, one of 52 does not.
    for (const Case& c : {Case{0, 1, 740}, Case{19, 2, 140}}) {
        SCOPED_TRACE(c.taxes);
        mdlMain::dgTaxes = c.taxes;
        plainRows(40);
        printed.clear();
        printTo(path("Stundenzettel.pdf"));
        tapJobs();
        PrintActualView("Stundenzettel", false);
        EXPECT_EQ(printed.count("page"), c.pages - 1);
        EXPECT_EQ(printed.filter("\"Projekt: Kunde\"").size(), c.pages);
        EXPECT_EQ(printed.filter(QStringLiteral("line 30,%1 850,%1").arg(c.top)).size(), 1);
    }
}

TEST_F(SheetTotals, ASetWhoseMembersIncludeVatTakesTheNetAsGrossAndUsesTheFlagUp) {
    setOption("ProjectTaxes", 19);
    setFlag("WithMwSt", true);
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 119);
    CProjectSets().AddNewProjectSet("Gruppe", "Kunde");
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    frmMainMenu::instance().FillLog(true, "", "", "");
    ASSERT_NE(mdlMain::dgSumTaxesProjectSet, 0);
    preview.forget();
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(textsAt(drawn(), 100), QStringList({"30:Projektgruppe: Gruppe"}));
    const int y0 = 140 + 15;
    EXPECT_EQ(textsAt(drawn(), y0 + 30).last(), "645:EUR 19,00");
    EXPECT_EQ(textsAt(drawn(), y0 + 45).last(), "636:EUR 119,00");
    EXPECT_FALSE(mdlMain::bgTaxesWithMwStProjectSet);
}

} // namespace
