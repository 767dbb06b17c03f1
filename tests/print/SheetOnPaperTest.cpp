#include "db/CProjectSets.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/LogRowWriter.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/mdlMain_printview.h"
#include "projects/mdlMain_projects.h"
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
    // The room between the totals' working time, which ends in "Std", and the next word on its
    // line, in points; -1 where no word "Std" stands on its own or none follows it.
    static double roomAfterTime(const PdfPrint::Layout& layout) {
        const auto time = std::find_if(layout.words.rbegin(), layout.words.rend(),
                                       [](const PdfPrint::Word& w) { return w.text == "Std"; });
        if (time == layout.words.rend())
            return -1;
        double room = -1;
        for (const PdfPrint::Word& word : layout.words)
            if (word.page == time->page && qAbs(word.box.top() - time->box.top()) < 1 &&
                word.box.left() > time->box.left()) {
                const double gap = word.box.left() - time->box.right();
                room = room < 0 ? gap : qMin(room, gap);
            }
        return room;
    }
    // n bookings of the given time and amount each.
    void bookings(int n, const QString& time, double amount) {
        for (int i = 0; i < n; ++i)
            program("30.05.2003", "09:00:00", "17:00:00", time, amount);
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

// From a year's project to the largest amounts the windows accept and totals of many of them:
// every amount prints with all its digits, in both layouts, on every usual paper.
TEST_F(SheetOnPaper, EveryAmountPrintsWholeOnEveryPaper) {
    struct Case {
        const char* name;
        std::function<void()> book;
        QStringList amounts;
    };
    const Case cases[] = {
        {"a year's project",
         [this] { bookings(130, "08:00:00", 950); },
         {"950,00", "123.500,00", "23.465,00", "146.965,00", "1040:00:00"}},
        {"the largest cost",
         [this] { money("30.05.2003", 999999999.99); },
         {"999.999.999,99", "190.000.000,00", "1.189.999.999,99"}},
        {"the largest revenue",
         [this] { money("30.05.2003", -999999999.99); },
         {"-999.999.999,99", "190.000.000,00", "-1.189.999.999,99"}},
        {"a hundred of the largest costs",
         [this] {
             for (int i = 0; i < 100; ++i)
                 money("30.05.2003", 999999999.99);
         },
         {"999.999.999,99", "99.999.999.999,00", "18.999.999.999,81", "118.999.999.998,81"}},
    };
    setOption("ProjectTaxes", 19);
    mdlMain::dgTaxes = 19;
    mdlMain::sgBeforeAmount.clear();
    mdlMain::sgBehindAmount = "€";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        c.book();
        frmMainMenu::instance().FillLog(true, "", "", "");
        printEverySheet([&c](const PdfPrint::Layout& layout, bool) {
            const QStringList words = texts(layout);
            EXPECT_EQ(words.filter("#"), QStringList());
            for (const QString& amount : c.amounts)
                EXPECT_TRUE(words.contains(amount)) << amount.toStdString();
            EXPECT_EQ(layout.outside(35), QStringList());
            EXPECT_EQ(layout.overlaps(), QStringList());
        });
    }
}

// The totals' working time and the amount beside it stand apart from 1000 hours on, up to
// 10,000 hours beside the largest amount.
TEST_F(SheetOnPaper, TheTotalsTimeStandsApartFromItsAmount) {
    struct Case {
        const char* name;
        int bookings;
        const char* time;
        double amount;
        const char* total;
        const char* gross;
    };
    const Case cases[] = {
        {"1125 hours", 9, "125:00:00", 56604.71, "1125:00:00", "67.359,60"},
        {"10,000 hours", 10, "1000:00:00", 999999999.99, "10000:00:00", "1.189.999.999,99"},
    };
    setOption("ProjectTaxes", 19);
    mdlMain::dgTaxes = 19;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        bookings(c.bookings, c.time, 0);
        money("30.05.2003", c.amount);
        frmMainMenu::instance().FillLog(true, "", "", "");
        printEverySheet([&c](const PdfPrint::Layout& layout, bool) {
            const QStringList words = texts(layout);
            EXPECT_TRUE(words.contains(c.total));
            EXPECT_TRUE(words.contains(c.gross));
            EXPECT_GE(roomAfterTime(layout), 3) << words.join(' ').toStdString();
        });
    }
}

// While amounts are hidden the VAT line names its rate "x%", whatever the main window showed
// before: Silent Mode on since the window opened or switched on after a fill, a project or a
// set, VAT on top or included, with rates or without.
TEST_F(SheetOnPaper, HiddenAmountsMaskTheVatRateInEveryCase) {
    struct Case {
        const char* name;
        double rate; // -1: no VAT
        bool inclusive;
        const char* set;
    };
    const Case cases[] = {
        {"VAT on top", 19, false, ""},  {"VAT included", 7.5, true, ""},
        {"a set", 19, false, "Gruppe"}, {"a set with VAT included", 19, true, "Gruppe"},
        {"no VAT", -1, false, ""},
    };
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 100);
    CProjectSets().AddNewProjectSet("Gruppe", "Kunde");
    for (const Case& c : cases) {
        for (const bool hiddenSinceOpen : {true, false}) {
            for (const bool withRate : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << ", hidden since the window opened "
                                                << hiddenSinceOpen << ", rates " << withRate);
                delete &frmMainMenu::instance();
                setOption("ProjectTaxes", c.rate);
                setFlag("WithMwSt", c.inclusive);
                mdlMain::bgPrintWithPrice = withRate;
                mdlMain::SaveOption(0, "SilentMode", "Null", hiddenSinceOpen ? "-1" : "0", "Null");
                mdlMain::SetActiveProject(*c.set ? "" : "Kunde", c.set);
                mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
                const QString page = print().pageTexts().join(' ');
                const bool vat = c.rate > 0;
                EXPECT_EQ(page.contains("MwSt. x% :"), vat) << page.toStdString();
                EXPECT_EQ(page.count("MwSt"), vat ? 1 : 0) << page.toStdString();
                EXPECT_EQ(page.contains("inkl."), c.inclusive) << page.toStdString();
                EXPECT_FALSE(page.contains(QRegularExpression("\\d\\s*%"))) << page.toStdString();
            }
        }
    }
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
