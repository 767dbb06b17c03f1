/*
 * Checks the totals at the end of the time sheet: net, VAT and gross, their places, their page
 * break and their agreement with the main window. SheetTotals previews an empty list under totals
 * labels set by hand, so the numbers depend on the labels and the VAT settings. SetSheetTotals
 * goes the long way instead: it books for the members of a project set, lets FillLog work out the
 * labels, then compares the window's labels with the values read back from the sheet, both held as
 * Totals.
 */
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "log/LogTotals.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/mdlMain_printview.h"
#include "support/BerlinTime.h"
#include "support/PaintedTexts.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using mdlMain::PrintActualView;

// Reads the totals block of a preview at fixed places, which holds as long as the list is empty. A
// test that fills the list has to work out the places itself, 15 points further down for each row
// shown.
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
        // With VAT these are the lines of net, VAT and gross. Without VAT only the first holds
        // texts and the other two add nothing.
        for (int y : {155, 170, 185})
            found << textsAt(drawn(), y);
        return found;
    }
    QStringList lines() const {
        QStringList found;
        // Keeps the two end points of a rule and whether it is bold. The rule at 125 belongs to
        // the heading line and is left out.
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
    // The layout without rates is narrower, so its rules end at 780 instead of 850. The double
    // rule lies 5 and 7 points below the line at 155.
    EXPECT_EQ(lines(),
              QStringList({"30,140 780,140", "30,160 780,160 bold", "30,162 780,162 bold"}));
    const QStringList texts = drawn().filter(QRegularExpression("^text \\d+,155 "));
    EXPECT_EQ(texts.filter(" bold ").size(), 3);
}

// An earlier version stored a booking across the night the clock is set back with the wall
// clock's negative difference. Its row shows the time that passed, and the main window's totals
// and the time sheet printed from them add that, over every booking as under a text filter.
TEST_F(SheetTotals, ANegativeLengthOfAnEarlierVersionCountsAsTheTimeItsRowShows) {
    const BerlinTime berlin;
    // From 02:59:12 to 02:01:41 the wall clock goes back 57:31, stored as minus one hour plus
    // 2:29. With the hour gained that night 2:29 really passed, and together with the second
    // booking that makes 01:02:29.
    program("31.10.2027", "02:59:12", "02:01:41", "-1:02:29", -57.52);
    program("31.10.2027", "08:00:00", "09:00:00", "01:00:00", 60);
    frmMainMenu& window = frmMainMenu::instance();
    for (const char* filter : {"", "Writer"}) {
        SCOPED_TRACE(filter);
        mdlMain::sgFilterValue = filter;
        window.FillLog(true, "", "", "");
        const fw::ListBox& list = *window.lstPrograms;
        QStringList lengths;
        for (int row = 0; row < list.ListCount(); ++row)
            lengths << list.Cell(row, 4);
        // Sorted because the order of the rows in the list is not what is tested.
        lengths.sort();
        EXPECT_EQ(lengths, QStringList({"00:02:29", "01:00:00"}));
        EXPECT_EQ(window.lblCompleteTime->text(), "01:02:29 Std");
        const QString pdf = path("Stundenzettel.pdf");
        // Both passes write to the same file, so the first PDF is removed; otherwise it could
        // satisfy the second pass.
        QFile::remove(pdf);
        printTo(pdf);
        PrintActualView("Stundenzettel", false);
        const QStringList pages = PdfPrint::pages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QRegularExpression("Gesamt:\\s+01:02:29 Std")))
            << pages[0].toStdString();
    }
    // The filter is a global and would narrow the lists of later tests.
    mdlMain::sgFilterValue.clear();
}

TEST_F(SheetTotals, VatAndGrossFollowTheProjectsRate) {
    struct Case {
        const char* name;
        QString net;
        bool inclusive;
        bool silent;
        QStringList expected;
    };
    // With VAT on top 100,00 gives 19,00 and 119,00. Included, the 19,00 is taken out of 119,00
    // and the gross equals the net. For 12.345,67 the VAT is 2.345,6773, printed as 2.345,68, and
    // the gross 14.691,35. The x of an amount falls as it grows longer: the minus sign alone moves
    // it from 636 to 631.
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
    // The rules are those of the last preview. With three lines the double rule moves down to 190
    // and 192, below the gross at 185.
    EXPECT_EQ(lines(),
              QStringList({"30,140 850,140", "30,190 850,190 bold", "30,192 850,192 bold"}));
}

TEST_F(SheetTotals, AmountsAreReadInEveryRegion) {
    mdlMain::dgTaxes = 19;
    // The expected block is taken before the region changes and then serves as the measure for the
    // other region. 19 percent of 1.234,56 is 234,5664, printed as 234,57, which gives a gross of
    // 1.469,13.
    const QStringList german = block("€1.234,56");
    EXPECT_EQ(german.mid(0, 4),
              QStringList({"30:Summen:", "624:EUR 1.234,56", "30:MwSt. 19% :", "636:EUR 234,57"}));
    EXPECT_EQ(german.last(), "624:EUR 1.469,13");
    // A region with the decimal point prints the same forms, also from a total in its own form.
    RegionScope american(RegionScope::american());
    for (const char* net : {"€1.234,56", "€1,234.56"})
        EXPECT_EQ(block(net), german) << net;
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
        // The tap appends to printed, so the first case's draws would otherwise be counted again
        // in the second.
        printed.clear();
        printTo(path("Stundenzettel.pdf"));
        tapJobs();
        PrintActualView("Stundenzettel", false);
        EXPECT_EQ(printed.count("page"), c.pages - 1);
        EXPECT_EQ(printed.filter("\"Projekt: Kunde\"").size(), c.pages);
        // Both places take the same number, the y of the rule, since arg replaces each %1 of the
        // pattern.
        EXPECT_EQ(printed.filter(QStringLiteral("line 30,%1 850,%1").arg(c.top)).size(), 1);
    }
}

TEST_F(SheetTotals, ASetWhoseMembersIncludeVatTakesTheNetAsGrossAndUsesTheFlagUp) {
    setOption("ProjectTaxes", 19);
    setFlag("WithMwSt", true);
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 119);
    CProjectSets().AddNewProjectSet("Gruppe", "Kunde");
    // The set counts as the active view once no single project is active, which the head line then
    // confirms with "Projektgruppe:".
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    frmMainMenu::instance().FillLog(true, "", "", "");
    ASSERT_NE(mdlMain::dgSumTaxesProjectSet, 0);
    preview.forget();
    PrintActualView("Stundenzettel", true);
    EXPECT_EQ(textsAt(drawn(), 100), QStringList({"30:Projektgruppe: Gruppe"}));
    // One booking puts the rule at 155 instead of 140, so VAT and gross stand at 185 and 200. The
    // booked 119 already includes its 19,00 and must not grow to 138,00.
    const int y0 = 140 + 15;
    EXPECT_EQ(textsAt(drawn(), y0 + 30).last(), "645:EUR 19,00");
    EXPECT_EQ(textsAt(drawn(), y0 + 45).last(), "636:EUR 119,00");
    EXPECT_FALSE(mdlMain::bgTaxesWithMwStProjectSet);
}

// What the totals of a set show, paper beside window: caption, net, VAT and gross. The window's
// labels without the currency, the paper's values without "EUR "; the paper prints the VAT without
// its sign, and a view without VAT only its net as the gross.
struct Totals {
    // Kept as the printed texts, so that a difference in grouping, decimals or sign shows up as
    // well as a wrong amount.
    QString caption, net, vat, gross;
    bool operator==(const Totals&) const = default;
};

// GoogleTest finds this overload through the namespace of Totals and uses it to print both sides
// of a failed comparison readably.
void PrintTo(const Totals& t, std::ostream* os) {
    *os << (t.caption + " | " + t.net + " | " + t.vat + " | " + t.gross).toStdString();
}

class SetSheetTotals : public SheetTotals {
protected:
    enum Vat { onTop, included, none };
    // The rate is ignored for none, where window stores -1 as the project's tax. The amount is
    // booked as given, so for included it already contains its VAT.
    struct Member {
        Vat vat;
        double rate;
        double amount; // booked once, none for 0
    };
    // The set "Kunde Y" of the members "M1", "M2" ... as the main list shows it.
    Totals window(const QList<Member>& members) {
        // A test calls this once per case, so the bookings and the set of the previous case go
        // first. The projects themselves stay and are found again by name; a key of 0 means that
        // the project has yet to be added.
        db().execute("DELETE FROM T_SysActionLog");
        CProjectSets().DeleteProjectSet("Kunde Y");
        for (int i = 0; i < members.size(); ++i) {
            const QString name = QStringLiteral("M%1").arg(i + 1);
            double key = CProjects().GetProjectKey(name);
            if (key == 0)
                key = addProject(name);
            const Member& m = members[i];
            setOption("ProjectTaxes", m.vat == none ? -1 : m.rate, key);
            setFlag("WithMwSt", m.vat == included, key);
            if (m.amount != 0)
                program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", m.amount, key);
            // The set is created together with its first member and the others are added to it.
            // The two calls take set and project in opposite order.
            if (i == 0)
                CProjectSets().AddNewProjectSet("Kunde Y", name);
            else
                CProjectSets().AddNewProjectInSet(name, "Kunde Y");
        }
        mdlMain::sgActiveProject.clear();
        mdlMain::sgActiveProjectSet = "Kunde Y";
        frmMainMenu& w = frmMainMenu::instance();
        w.FillLog(true, "", "", "");
        // QLabel::text returns a copy, so removing the currency leaves the label itself as it is.
        const auto amount = [](const QLabel* label) { return label->text().remove("€"); };
        return {w.lblTax->text(), amount(w.lblCosts), amount(w.lblTaxes), amount(w.lblProfit)};
    }
    Totals paper() {
        preview.forget();
        PrintActualView("Stundenzettel", true);
        const QStringList draws = drawn();
        // The last text on a line is its amount, such as "636:EUR 119,00"; what follows the first
        // space is "119,00".
        const auto value = [&](int y) { return textsAt(draws, y).last().section(' ', 1); };
        const QList<int> labels = rowsAt(draws, 30);
        // The number of rows shown moves the block, so it is found by its caption. From "Summen:"
        // the VAT is 15 points and the gross 30 points below. The caption is taken from the first
        // colon on, because it contains a colon of its own.
        for (int y : labels) {
            if (textsAt(draws, y).first() != "30:Summen:")
                continue;
            return {textsAt(draws, y + 15).first().section(':', 1), value(y), value(y + 15),
                    value(y + 30)};
        }
        // Without VAT the sheet has the one line "Gesamt:", whose amount stands for net and gross
        // alike, with a VAT of 0,00 and no caption.
        for (int y : labels)
            if (textsAt(draws, y).first() == "30:Gesamt:")
                return {"", value(y), "0,00", value(y)};
        return {};
    }
};

TEST_F(SetSheetTotals, PaperAndWindowGiveTheSameTotalsForEveryMixOfMembers) {
    struct Case {
        const char* name;
        QList<Member> members;
        Totals shown;
    };
    // The gross adds only the VAT that lies on top. In the first case the net is 207,00 and the
    // VAT 19 + 7 = 26,00, but the 7 is already in the 107, so the gross is 226,00. In the second
    // 19 percent of -199,37 is -37,88, plus 7 makes -30,88, and the gross is -92,37 - 37,88 =
    // -130,25. A member without bookings adds neither its rate nor "inkl." to the caption.
    const Case cases[] = {
        {"on top and included",
         {{onTop, 19, 100}, {included, 7, 107}},
         {"MwSt. 19% 7% : inkl.", "207,00", "26,00", "226,00"}},
        {"on top negative",
         {{onTop, 19, -199.37}, {included, 7, 107}},
         {"MwSt. 19% 7% : inkl.", "-92,37", "-30,88", "-130,25"}},
        {"included negative",
         {{onTop, 19, 100}, {included, 7, -107}},
         {"MwSt. 19% 7% : inkl.", "-7,00", "12,00", "12,00"}},
        {"with a member without VAT",
         {{onTop, 19, 100}, {included, 7, 107}, {none, 0, 50}},
         {"MwSt. 19% 7% 0% : inkl.", "257,00", "26,00", "276,00"}},
        {"all on top",
         {{onTop, 19, 100}, {onTop, 7, 200}},
         {"MwSt. 19% 7% :", "300,00", "33,00", "333,00"}},
        {"all included",
         {{included, 19, 119}, {included, 7, 107}},
         {"MwSt. 19% 7% : inkl.", "226,00", "26,00", "226,00"}},
        {"an included member without bookings",
         {{onTop, 19, 100}, {included, 7, 0}},
         {"MwSt. 19% 7% :", "100,00", "19,00", "119,00"}},
        {"without VAT and included",
         {{none, 0, 50}, {included, 7, 107}},
         {"MwSt. 0% 7% : inkl.", "157,00", "7,00", "157,00"}},
        {"only members without VAT",
         {{none, 0, 50}, {none, 0, 25}},
         {"MwSt. 0% :", "75,00", "0,00", "75,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Totals shown = window(c.members);
        EXPECT_EQ(shown, c.shown);
        Totals printed = paper();
        // A sheet without VAT prints no caption, so the window's is put in and the amounts can
        // still be compared as a whole.
        if (printed.caption.isEmpty())
            printed.caption = shown.caption;
        Totals unsigned_ = shown;
        unsigned_.vat.remove('-');
        EXPECT_EQ(printed, unsigned_);
    }
}

// Six rates make a caption wider than its field: the window paints it whole, "inkl." too, at every
// width the window takes, as the time sheet prints it.
TEST_F(SetSheetTotals, TheWindowPaintsTheCaptionOfSixRatesWholeAtEveryWidth) {
    // The rates stand in the order of the members, with a decimal comma where they need one. One
    // included member is enough for "inkl." at the end.
    const QString caption = "MwSt. 19% 16% 7% 5,5% 10,7% 3% : inkl.";
    EXPECT_EQ(window({{onTop, 19, 100},
                      {onTop, 16, 100},
                      {onTop, 7, 100},
                      {onTop, 5.5, 100},
                      {onTop, 10.7, 100},
                      {included, 3, 103}})
                  .caption,
              caption);
    EXPECT_EQ(paper().caption, caption);
    frmMainMenu& w = frmMainMenu::instance();
    w.show();
    for (int width = w.minimumWidth(); width <= 1280; ++width) {
        SCOPED_TRACE(width);
        w.resize(width, w.minimumHeight());
        // Lets the layout take the new width before the label is measured.
        QApplication::processEvents();
        // Makes sure that the window really took the width; otherwise the same size would be
        // measured again under another number.
        ASSERT_EQ(w.width(), width);
        const QList<PaintedText> painted = paintedTexts(*w.lblTax);
        // One painted text with the full caption means that it was neither split nor shortened
        // with dots.
        ASSERT_EQ(painted.size(), 1);
        EXPECT_EQ(painted.first().text, caption);
        const QRectF field(w.lblTax->contentsRect());
        EXPECT_LE(field.left(), painted.first().extent.left());
        EXPECT_LE(painted.first().extent.right(), field.right());
        // The label itself must lie inside its parent, which would otherwise cut off a caption
        // that fits the label.
        EXPECT_TRUE(w.lblTax->parentWidget()->rect().contains(w.lblTax->geometry()));
    }
}

} // namespace
