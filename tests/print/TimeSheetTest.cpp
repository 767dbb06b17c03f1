#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/TimeSheetPlaces.h"
#include "print/mdlMain_printview.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using mdlMain::PrintActualView;

class TimeSheetTest : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        frmMainMenu& window = frmMainMenu::instance();
        window.lblCosts->setText("€3,00");
        window.lblCompleteTime->setText("03:00:00 Std");
        window.lblTax->setText("MwSt. 0% :");
    }
    // The y of each row's text: the texts at x 30 below the head, without the totals.
    QList<int> rowLines(const QStringList& draws) {
        QList<int> lines;
        for (const QString& draw : draws)
            if (draw.startsWith("text 30,") && !draw.contains("\"Gesamt:\"") &&
                !draw.contains("\"Summen:\"") && !draw.contains("\"MwSt.") &&
                draw.section(' ', 1, 1).section(',', 1).toInt() >= 140)
                lines << draw.section(' ', 1, 1).section(',', 1).toInt();
        return lines;
    }
    static int count(const QStringList& draws, const QString& part) {
        return int(std::count_if(draws.begin(), draws.end(),
                                 [&part](const QString& d) { return d.contains(part); }));
    }
};

TEST_F(TimeSheetTest, ThreeRowsPrintUnderTheHeadAndAboveTheTotals) {
    mdlMain::dgTaxes = 19;
    plainRows(3);
    const QString pdf = path("Stundenzettel.pdf");
    printTo(pdf);
    tapJobs();
    PrintActualView("Stundenzettel", false);
    EXPECT_EQ(rowLines(printed), QList<int>({140, 155, 170}));
    EXPECT_EQ(textsAt(printed, 100), QStringList({"30:Projekt: Kunde"}));
    EXPECT_EQ(textsAt(printed, 200), QStringList({"30:Summen:", "647:EUR 3,00"}));
    EXPECT_EQ(textsAt(printed, 230),
              QStringList({"30:Gesamt:", "512:03:00:00 Std", "647:EUR 3,57"}));

    const QStringList pages = PdfPrint::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* part : {"Projekt: Kunde", "Datum", "Stundens.", "Zeile 3", "EUR 1,00",
                             "Summen:", "Gesamt:", "EUR 3,57"})
        EXPECT_TRUE(pages[0].contains(part)) << part << "\n" << pages[0].toStdString();
}

TEST_F(TimeSheetTest, EachCellStandsWhereItsLayoutAndLengthPutIt) {
    struct Case {
        const char* name;
        bool withRate;
        bool aggregate;
        double taxes;
        QStringList row;
        QStringList expected;
    };
    const QStringList times{"09:00:00 Uhr", "10:00:00 Uhr", "01:00:00"};
    const auto row = [&times](const QString& text, const QString& date, const QString& amount,
                              const QString& six, const QString& seven) {
        return QStringList{text, date} + times + QStringList{amount, six, seven};
    };
    const Case cases[] = {
        {"a row with the rate of the booking view",
         true,
         false,
         0,
         row("Dreiundzwanzig Zeichen.", "30.05.2003", "€1.234,56", "17", "60"),
         {"30:Dreiundzwanzig Zeichen.", "214:30.05.2003", "300:09:00:00 Uhr", "410:10:00:00 Uhr",
          "512:01:00:00", "619:EUR 1.234,56", "724:EUR 60"}},
        {"the cumulated view's rate, a cut amount and no date",
         true,
         true,
         0,
         row("Vierundzwanzig Zeichen..", "-", "€12.345.678,90", "47.5", "60"),
         {"30:Vierundzwanzig Zeichen.....", "300:09:00:00 Uhr", "410:10:00:00 Uhr", "512:01:00:00",
          "611:EUR 12.345###", "724:EUR 47.5"}},
        {"VAT in force: amount and rate normalised, a long rate kept at the edge",
         true,
         false,
         19,
         row("Satz", "30.05.2003", "€-12,5", "", "1234.567"),
         {"30:Satz", "214:30.05.2003", "300:09:00:00 Uhr", "410:10:00:00 Uhr", "512:01:00:00",
          "631:EUR -12,50", "696:EUR 1.234,57"}},
        {"the layout without rate column: a negative amount",
         false,
         false,
         0,
         row("Ohne", "30.05.2003", "€-1.234,56", "", "60"),
         {"30:Ohne", "214:Fr, 30. Mai 2003", "377:09:00:00 Uhr", "487:10:00:00 Uhr", "589:01:00:00",
          "688:EUR -1.234,56"}},
        {"without rate column an amount of eleven characters keeps the right edge",
         false,
         false,
         0,
         row("Elf", "-", "€12345678,90", "", ""),
         {"30:Elf", "377:09:00:00 Uhr", "487:10:00:00 Uhr", "589:01:00:00",
          "672:EUR 12.345.678,90"}},
        {"without rate column a long amount is cut and not normalised",
         false,
         false,
         0,
         row("Lang", "-", "€12.345.678.901,23", "", ""),
         {"30:Lang", "377:09:00:00 Uhr", "487:10:00:00 Uhr", "589:01:00:00",
          "651:EUR 12.345.678.###"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlMain::bgPrintWithPrice = c.withRate;
        mdlMain::dgTaxes = c.taxes;
        frmMainMenu::instance().chkAggregate->setChecked(c.aggregate);
        rows({c.row});
        preview.forget();
        PrintActualView("Stundenzettel", true);
        EXPECT_EQ(textsAt(drawn(), 140), c.expected);
    }
}

TEST_F(TimeSheetTest, TheHeadingLineNamesTheColumnsBehindTheTitlesBlanks) {
    using TimeSheetPlaces::headingLine;
    using TimeSheetPlaces::title;
    const QString withRate = "Datum             Start                      Ende                   "
                             "Zeit                             Betrag            Stundens.";
    const QString without = "Datum                                 Start                      Ende "
                            "                  Zeit                             Betrag";
    EXPECT_EQ(headingLine(title("Programme/Tätigkeiten/Kosten/Erträge"), true),
              "Progr./Tätigk./Kosten/Erträge  " + withRate);
    EXPECT_EQ(headingLine(title("Kosten"), false), "Kosten" + QString(38, ' ') + without);
    const std::pair<const char*, int> blanks[] = {{"Erträge", 38},
                                                  {"Programme", 31},
                                                  {"Tätigkeiten", 31},
                                                  {"Tätigkeiten/Kosten", 19},
                                                  {"Tätigkeiten/Erträge", 18},
                                                  {"Programme/Kosten", 18},
                                                  {"Programme/Erträge", 18},
                                                  {"Kosten/Erträge", 2}};
    for (const auto& [heading, n] : blanks)
        EXPECT_EQ(headingLine(title(heading), true), heading + QString(n, ' ') + withRate)
            << heading;
    // Only a long heading is abbreviated.
    EXPECT_EQ(title("Tätigkeiten/Programme/Kosten"), "Tätigkeiten/Programme/Kosten");
}

TEST_F(TimeSheetTest, ARowThatReachesTheFootBeginsANewPageWithTheHead) {
    plainRows(43);
    printTo(path("Stundenzettel.pdf"));
    tapJobs();
    PrintActualView("Stundenzettel", false);
    // 770 points high, room for 42 rows from 140 to 755.
    QList<int> expected;
    for (int n = 0; n < 42; ++n)
        expected << 140 + n * 15;
    expected << 140;
    EXPECT_EQ(rowLines(printed), expected);
    EXPECT_EQ(count(printed, "page"), 1);
    EXPECT_EQ(count(printed, "\"Projekt: Kunde\""), 2);
    EXPECT_EQ(count(printed, "Stundens.\""), 2);
    EXPECT_EQ(PdfPrint::pages(path("Stundenzettel.pdf")).size(), 2);
}

TEST_F(TimeSheetTest, ThePreviewShowsTwoRowsAndTheTotalsOfTheWholeView) {
    plainRows(40);
    frmMainMenu::instance().lblCosts->setText("€40,00");
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(rowLines(drawn()), QList<int>({140, 155}));
    EXPECT_EQ(textsAt(drawn(), 185),
              QStringList({"30:Gesamt:", "512:03:00:00 Std", "639:EUR 40,00"}));
    // An empty view previews its head and totals without a word.
    rows({});
    preview.forget();
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(textsAt(drawn(), 155).size(), 3);
    EXPECT_EQ(answers->count(), 0);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(TimeSheetTest, AnEmptyViewPrintsNothingAndSaysSo) {
    tapJobs();
    for (const char* report : {"Stundenzettel", "Rechnung.krpt"}) {
        SCOPED_TRACE(report);
        answers.reset(); // before the new one takes the seam
        answers = std::make_unique<DialogAnswers>();
        PrintActualView(report, false);
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
        EXPECT_TRUE(answers->allText().contains("Es gibt keine Buchungen zum Drucken!"));
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(TimeSheetTest, ATemplateReportRunsUnderItsNameInTheChoosersTitle) {
    QDir().mkpath(mdlMain::sgDatabasePath + "Reports");
    ASSERT_TRUE(fw::writeTextFile(mdlMain::sgDatabasePath + "Reports/Liste.krpt",
                                  "KDrawString \"Vorlage für <KVHT-ProjectName>\", 40, 40",
                                  fw::Encoding::MacRoman));
    plainRows(1);
    printTo(path("Liste.pdf"));
    tapJobs();
    PrintActualView("Liste.krpt", false);
    EXPECT_EQ(titles, QStringList({"Liste.krpt", "Report wählen"}));
    EXPECT_EQ(count(printed, "Vorlage für Kunde"), 1);
    EXPECT_EQ(count(printed, "Datum"), 0);
    // The page setup confirmed for it is its own.
    EXPECT_TRUE(QFile::exists(fw::Folders::preferences() + "KVHTListe.krpt.ht"));
}

TEST_F(TimeSheetTest, ACancelledPageSetupPrintsNothing) {
    plainRows(1);
    answers.reset(); // before the new one takes the seam
    answers = std::make_unique<DialogAnswers>([](QDialog& d) { d.done(QDialog::Rejected); });
    tapJobs();
    for (const char* report : {"Stundenzettel", "Liste.krpt"})
        PrintActualView(report, false);
    EXPECT_EQ(answers->count(), 2);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(titles.isEmpty());
}

// A view of more bookings than the list's page; the list shows its page, as the print command
// leaves it.
class LongView : public TimeSheetTest {
protected:
    void SetUp() override {
        TimeSheetTest::SetUp();
        for (int i = 0; i < 600; ++i)
            program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    }
    void TearDown() override {
        mdlMain::bgStartTimeCol = mdlMain::bgEndTimeCol = true;
        TimeSheetTest::TearDown();
    }
    int listed() const { return frmMainMenu::instance().lstPrograms->ListCount(); }
    void printCommand() {
        frmMainMenu::instance().FillLog(true, "", "", "");
        printTo(path("Stundenzettel.pdf"));
        tapJobs();
    }
};

TEST_F(LongView, EveryRowOfTheViewIsPrinted) {
    printCommand();
    ASSERT_EQ(listed(), 250);
    PrintActualView("Stundenzettel", false);
    EXPECT_EQ(count(printed, "text 214,"), 600);
    EXPECT_EQ(listed(), 250);
}

TEST_F(LongView, HiddenTimeColumnsAreShownForTheSheetAndHiddenAgain) {
    mdlMain::bgStartTimeCol = false;
    printCommand();
    const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    ASSERT_EQ(list.Cell(0, 2), "");
    const int hiddenWidth = list.columnWidth(2);
    PrintActualView("Stundenzettel", false);
    EXPECT_EQ(count(printed, "text 300,"), 600);
    EXPECT_EQ(count(printed, "\"09:00:00 Uhr\""), 600);
    EXPECT_FALSE(mdlMain::bgStartTimeCol);
    EXPECT_TRUE(mdlMain::bgEndTimeCol);
    EXPECT_EQ(list.columnWidth(2), hiddenWidth);
    EXPECT_EQ(list.Cell(0, 2), "");
    EXPECT_EQ(listed(), 250);
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(count(drawn(), "\"09:00:00 Uhr\""), 2);
    EXPECT_EQ(listed(), 250);
    EXPECT_FALSE(mdlMain::bgStartTimeCol);
    EXPECT_EQ(list.Cell(0, 2), "");
}

} // namespace
