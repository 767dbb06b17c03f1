/*
 * Checks what PrintActualView draws for the time sheet and for template reports, by exact
 * positions in points. With true as its second argument it draws on the preview page, read through
 * drawn; with false it runs a print job, which tapJobs records and PdfPrint reads back from the
 * PDF. Most tests put rows straight into the main list, while LongView books into the database to
 * get more rows than the list shows. The answers to dialogs and the tap must be in place before
 * the print starts.
 */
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
#include <QHash>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using mdlMain::PrintActualView;

// Gives the totals labels of the main window fixed texts. The tests put rows into the list without
// any calculation, and the sheet takes net amount and total time from these labels, so the totals
// need not match the rows.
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
        // Texts at x 30 also include the project line at 100 and the heading at 120, which the
        // limit of 140 leaves out. The totals lie below the rows and can be told apart only by
        // their captions, so a test row must not begin with one of them.
        QList<int> lines;
        for (const QString& draw : draws)
            if (draw.startsWith("text 30,") && !draw.contains("\"Gesamt:\"") &&
                !draw.contains("\"Summen:\"") && !draw.contains("\"MwSt.") &&
                draw.section(' ', 1, 1).section(',', 1).toInt() >= 140)
                lines << draw.section(' ', 1, 1).section(',', 1).toInt();
        return lines;
    }
    // Counts draws, not occurrences: a draw that holds the part twice counts once. The part may be
    // a piece of a command as well as a quoted text.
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
    // Rows are 15 points apart. After the third at 170 the totals block begins at 185 with its
    // rule, the net stands at 200, the VAT at 215 and the gross at 230. 3,00 with 19 percent on
    // top gives 3,57.
    EXPECT_EQ(rowLines(printed), QList<int>({140, 155, 170}));
    EXPECT_EQ(textsAt(printed, 100), QStringList({"30:Projekt: Kunde"}));
    EXPECT_EQ(textsAt(printed, 200), QStringList({"30:Summen:", "653:EUR 3,00"}));
    EXPECT_EQ(textsAt(printed, 230),
              QStringList({"30:Gesamt:", "512:03:00:00 Std", "653:EUR 3,57"}));

    // The PDF is read back as well, since the tap shows what was drawn but not what arrived on
    // paper.
    const QStringList pages = PdfPrint::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* part : {"Projekt: Kunde", "Datum", "Stundens.", "Zeile 3", "EUR 1,00",
                             "Summen:", "Gesamt:", "EUR 3,57"})
        EXPECT_TRUE(pages[0].contains(part)) << part << "\n" << pages[0].toStdString();
}

TEST_F(TimeSheetTest, EachCellStandsWhereItsLayoutAndLengthPutIt) {
    // One list row and the settings it prints under, with the texts expected on its line as
    // "x:text" in drawing order.
    struct Case {
        const char* name;
        bool withRate;
        bool aggregate;
        double taxes;
        QStringList row;
        QStringList expected;
    };
    const QStringList times{"09:00:00 Uhr", "10:00:00 Uhr", "01:00:00"};
    // Places the three times between date and amount, which gives the eight columns of the main
    // list. The last two are candidates for the rate: the booking view prints column 7, here "60"
    // as EUR 60,00, and the cumulated view column 6, "47.5" as EUR 47,50.
    const auto row = [&times](const QString& text, const QString& date, const QString& amount,
                              const QString& six, const QString& seven) {
        return QStringList{text, date} + times + QStringList{amount, six, seven};
    };
    // A text of 23 characters prints as it is, one of 24 gets three dots after it. A date of "-"
    // prints nothing. In the layout with rates EUR 12.345.678,90 moves the times 11 points left,
    // from 300 to 289; without rates the same amount moves them 22, from 377 to 355. There the
    // date also takes its long form, "Fr, 30. Mai 2003". The rate 1234.567 is rounded to 1.234,57.
    const Case cases[] = {
        {"a row with the rate of the booking view",
         true,
         false,
         0,
         row("Dreiundzwanzig Zeichen.", "30.05.2003", "€1.234,56", "17", "60"),
         {"30:Dreiundzwanzig Zeichen.", "214:30.05.2003", "300:09:00:00 Uhr", "410:10:00:00 Uhr",
          "512:01:00:00", "632:EUR 1.234,56", "737:EUR 60,00"}},
        {"the cumulated view's rate, a wide amount that moves the times left, and no date",
         true,
         true,
         0,
         row("Vierundzwanzig Zeichen..", "-", "€12.345.678,90", "47.5", "60"),
         {"30:Vierundzwanzig Zeichen.....", "289:09:00:00 Uhr", "399:10:00:00 Uhr", "501:01:00:00",
          "598:EUR 12.345.678,90", "737:EUR 47,50"}},
        {"VAT in force: amount and rate normalised",
         true,
         false,
         19,
         row("Satz", "30.05.2003", "€-12,5", "", "1234.567"),
         {"30:Satz", "214:30.05.2003", "300:09:00:00 Uhr", "410:10:00:00 Uhr", "512:01:00:00",
          "641:EUR -12,50", "718:EUR 1.234,57"}},
        {"the layout without rate column: a negative amount",
         false,
         false,
         0,
         row("Ohne", "30.05.2003", "€-1.234,56", "", "60"),
         {"30:Ohne", "214:Fr, 30. Mai 2003", "377:09:00:00 Uhr", "487:10:00:00 Uhr", "589:01:00:00",
          "694:EUR -1.234,56"}},
        {"without rate column an amount of eleven digits moves the times left",
         false,
         false,
         0,
         row("Elf", "-", "€12345678,90", "", ""),
         {"30:Elf", "355:09:00:00 Uhr", "465:10:00:00 Uhr", "567:01:00:00",
          "664:EUR 12.345.678,90"}},
        {"without rate column a longer amount prints whole",
         false,
         false,
         0,
         row("Lang", "-", "€12.345.678.901,23", "", ""),
         {"30:Lang", "328:09:00:00 Uhr", "438:10:00:00 Uhr", "540:01:00:00",
          "637:EUR 12.345.678.901,23"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlMain::bgPrintWithPrice = c.withRate;
        mdlMain::dgTaxes = c.taxes;
        frmMainMenu::instance().chkAggregate->setChecked(c.aggregate);
        rows({c.row});
        // The recording page keeps its draws from one preview to the next, so without this the
        // cells of the previous case would also be found at 140.
        preview.forget();
        PrintActualView("Stundenzettel", true);
        EXPECT_EQ(textsAt(drawn(), 140), c.expected);
    }
}

// The heading line heads each column where it stands: dates and times from their left edges,
// amounts and rates to their right edges, in both layouts and when a wide amount moved the
// columns left of it.
TEST_F(TimeSheetTest, EachHeadingStandsOverItsColumn) {
    using TimeSheetPlaces::title;
    // These headings join several column names with slashes. With four parts the first two are
    // shortened, in whichever order they come.
    EXPECT_EQ(title("Programme/Tätigkeiten/Kosten/Erträge"), "Progr./Tätigk./Kosten/Erträge");
    EXPECT_EQ(title("Tätigkeiten/Programme/Kosten/Erträge"), "Tätigk./Progr./Kosten/Erträge");
    // Only a long heading is abbreviated.
    EXPECT_EQ(title("Tätigkeiten/Programme/Kosten"), "Tätigkeiten/Programme/Kosten");
    struct Case {
        const char* name;
        bool withRate;
        const char* amount;
        QStringList heading;
        QStringList row;
    };
    // Dropping the rate column moves the amount 66 points right, from 659 to 725, and its heading
    // by the same 66, from 674 to 740. The wide negative amount moves date and times 23 points
    // left, 214 to 191 for the date, and their headings go with them, while "Betrag" stays at 674
    // because its right edge is fixed.
    const Case cases[] = {
        {"with rates",
         true,
         "€1,00",
         {"30:Programm", "214:Datum", "300:Start", "410:Ende", "512:Zeit", "674:Betrag",
          "740:Stundens."},
         {"30:Zeile", "214:30.05.2003", "300:09:00:00 Uhr", "410:10:00:00 Uhr", "512:01:00:00",
          "659:EUR 1,00", "737:EUR 60,00"}},
        {"without rates",
         false,
         "€1,00",
         {"30:Programm", "214:Datum", "377:Start", "487:Ende", "589:Zeit", "740:Betrag"},
         {"30:Zeile", "214:Fr, 30. Mai 2003", "377:09:00:00 Uhr", "487:10:00:00 Uhr",
          "589:01:00:00", "725:EUR 1,00"}},
        {"a wide amount",
         true,
         "€-999.999.999,99",
         {"30:Programm", "191:Datum", "277:Start", "387:Ende", "489:Zeit", "674:Betrag",
          "740:Stundens."},
         {"30:Zeile", "191:30.05.2003", "277:09:00:00 Uhr", "387:10:00:00 Uhr", "489:01:00:00",
          "586:EUR -999.999.999,99", "737:EUR 60,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlMain::bgPrintWithPrice = c.withRate;
        rows({{"Zeile", "30.05.2003", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", c.amount, "",
               "60"}});
        preview.forget();
        PrintActualView("Stundenzettel", true);
        EXPECT_EQ(textsAt(drawn(), 120), c.heading);
        EXPECT_EQ(textsAt(drawn(), 140), c.row);
    }
}

TEST_F(TimeSheetTest, ARowThatReachesTheFootBeginsANewPageWithTheHead) {
    plainRows(43);
    printTo(path("Stundenzettel.pdf"));
    tapJobs();
    PrintActualView("Stundenzettel", false);
    // 770 points high, room for 42 rows from 140 to 755.
    QList<int> expected;
    // The 42nd row stands at 140 + 41 * 15 = 755. The next would stand at 770, the height of the
    // page, so row 43 starts again at 140.
    for (int n = 0; n < 42; ++n)
        expected << 140 + n * 15;
    expected << 140;
    EXPECT_EQ(rowLines(printed), expected);
    // The break between two pages is recorded as one "page" draw, so two pages give a count of
    // one, while the head is drawn twice.
    EXPECT_EQ(count(printed, "page"), 1);
    EXPECT_EQ(count(printed, "\"Projekt: Kunde\""), 2);
    EXPECT_EQ(count(printed, "Stundens.\""), 2);
    EXPECT_EQ(PdfPrint::pages(path("Stundenzettel.pdf")).size(), 2);
}

// A row of three lines on the last lines of a page: where its last line still ends above the
// page's foot it stays; where it would not, the whole row begins the next page. On paper its
// lines stand on one page, one under the other, and no word reaches below the printable area.
TEST_F(TimeSheetTest, ARowOfSeveralLinesAtThePagesFootStaysWhole) {
    const struct Case {
        const char* name;
        int before; // rows of one line before it; the page holds 42 lines
        int page;   // where the row of three lines stands
    } cases[] = {{"its last line on the page's last line", 39, 0},
                 {"its last line one below the page's last line", 40, 1}};
    // After 39 rows the three lines stand at 725, 740 and 755 and fit. After 40 they would stand
    // at 740, 755 and 770, and the last one no longer fits. The row "Danach" shows that printing
    // goes on below the tall row in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plainRows(c.before);
        fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        list.AddRow({"Oben\nMitte\nUnten", "30.05.2003", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00",
                     "€1,00", "7", "60"});
        list.AddRow({"Danach", "30.05.2003", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", "€1,00",
                     "7", "60"});
        const QString pdf = path(QStringLiteral("Fuss%1.pdf").arg(c.before));
        printTo(pdf);
        PrintActualView("Stundenzettel", false);
        const PdfPrint::Layout layout = PdfPrint::layout(pdf);
        ASSERT_FALSE(layout.pages.isEmpty());
        QHash<QString, PdfPrint::Word> at;
        QStringList belowFoot;
        for (const PdfPrint::Word& word : layout.words) {
            // A later word replaces an earlier one of the same text. That does no harm here, as
            // the four words looked up below occur once on the paper.
            at.insert(word.text, word);
            // The sheet's page setup leaves 36 points below its printable area.
            if (word.box.bottom() > layout.pages[word.page].height() - 36)
                belowFoot << QStringLiteral("%1:%2").arg(word.page).arg(word.text);
        }
        EXPECT_EQ(belowFoot, QStringList());
        const QStringList lines{"Oben", "Mitte", "Unten", "Danach"};
        // Checked before the lookups, because operator[] of a QHash would insert a default word
        // for a missing text and the comparisons would then run on that.
        for (const QString& line : lines)
            ASSERT_TRUE(at.contains(line)) << line.toStdString();
        for (const char* line : {"Oben", "Mitte", "Unten"})
            EXPECT_EQ(at[line].page, c.page) << line;
        for (int i = 1; i < 3; ++i)
            EXPECT_NEAR(at[lines[i]].box.top() - at[lines[i - 1]].box.top(), 15, 1);
        // Page and height become one number, so a word on a later page counts as lower. The factor
        // 10000 is larger than the height of the page, 842 points.
        EXPECT_GT(at["Danach"].page * 10000 + at["Danach"].box.top(),
                  at["Unten"].page * 10000 + at["Unten"].box.top());
    }
}

TEST_F(TimeSheetTest, ThePreviewShowsTwoRowsAndTheTotalsOfTheWholeView) {
    plainRows(40);
    frmMainMenu::instance().lblCosts->setText("€40,00");
    PrintActualView("Stundenzettel", true);
    // With 40 rows in the list the preview draws two. The rule of the totals follows at 170 and
    // their line at 185, and the amount is that of the label, not the sum of the two rows shown.
    EXPECT_EQ(rowLines(drawn()), QList<int>({140, 155}));
    EXPECT_EQ(textsAt(drawn(), 185),
              QStringList({"30:Gesamt:", "512:03:00:00 Std", "645:EUR 40,00"}));
    // An empty view previews its head and totals without a word.
    rows({});
    preview.forget();
    PrintActualView("Stundenzettel", true);
    // Without rows the totals move up to 155: caption, time and amount make the three texts.
    EXPECT_EQ(textsAt(drawn(), 155).size(), 3);
    EXPECT_EQ(answers->count(), 0);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(TimeSheetTest, AnEmptyViewPrintsNothingAndSaysSo) {
    tapJobs();
    // Time sheet and template are refused alike, with one message box each. The chooser's title
    // stays untouched, so the refusal comes before a template's name would be put there.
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
    // The template has to be stored in MacRoman, or the umlaut in "für" would not come back as
    // expected in the printed text.
    ASSERT_TRUE(fw::writeTextFile(mdlMain::sgDatabasePath + "Reports/Liste.krpt",
                                  "KDrawString \"Vorlage für <KVHT-ProjectName>\", 40, 40",
                                  fw::Encoding::MacRoman));
    plainRows(1);
    printTo(path("Liste.pdf"));
    tapJobs();
    PrintActualView("Liste.krpt", false);
    // The title carries the report's name while it runs and is set back to "Report wählen"
    // afterwards, so two entries are recorded.
    EXPECT_EQ(titles, QStringList({"Liste.krpt", "Report wählen"}));
    EXPECT_EQ(count(printed, "Vorlage für Kunde"), 1);
    // A template draws its own content, so the heading line of the time sheet must not appear.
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
    // Two dialogs for two reports: after the cancelled one no message or further dialog follows.
    EXPECT_EQ(answers->count(), 2);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(titles.isEmpty());
}

// A view of more bookings than the list's page; the list shows its page, as the print command
// leaves it.
class LongView : public TimeSheetTest {
protected:
    // 600 bookings of one hour each, more than twice the 250 rows that the list shows at a time.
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
    // Brings list and hooks into the state in which a print starts, without printing. FillLog
    // reads the bookings into the list with the column settings of that moment, so a test that
    // hides a column must do so before this call.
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
    // Every row's date; the heading "Datum" stands above them on each page.
    EXPECT_EQ(count(printed, "text 214,") - count(printed, "\"Datum\""), 600);
    // The print needs rows beyond the list's page, yet the user must find the list as it was, with
    // 250 rows.
    EXPECT_EQ(listed(), 250);
}

TEST_F(LongView, HiddenTimeColumnsAreShownForTheSheetAndHiddenAgain) {
    mdlMain::bgStartTimeCol = false;
    printCommand();
    const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    // A hidden time column leaves its cell empty, so the times on the sheet cannot come from the
    // list as it stands here.
    ASSERT_EQ(list.Cell(0, 2), "");
    const int hiddenWidth = list.columnWidth(2);
    PrintActualView("Stundenzettel", false);
    EXPECT_EQ(count(printed, "text 300,") - count(printed, "\"Start\""), 600);
    EXPECT_EQ(count(printed, "\"09:00:00 Uhr\""), 600);
    // Flag, column width, cell text and row count are compared one by one, because the print has
    // to put back the setting as well as the list that was filled under it.
    EXPECT_FALSE(mdlMain::bgStartTimeCol);
    EXPECT_TRUE(mdlMain::bgEndTimeCol);
    EXPECT_EQ(list.columnWidth(2), hiddenWidth);
    EXPECT_EQ(list.Cell(0, 2), "");
    EXPECT_EQ(listed(), 250);
    // The preview goes through the same showing and hiding, and its two rows must carry the start
    // time too.
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(count(drawn(), "\"09:00:00 Uhr\""), 2);
    EXPECT_EQ(listed(), 250);
    EXPECT_FALSE(mdlMain::bgStartTimeCol);
    EXPECT_EQ(list.Cell(0, 2), "");
}

} // namespace
