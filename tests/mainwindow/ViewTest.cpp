/*
 * Checks how the main window's list is sorted, paged, cumulated, filtered and drilled into. Two
 * table-driven tests call the heading and date range functions directly; the others work on a real
 * window over a fresh database. There a click or a handler call changes the mdlMain globals and
 * the stored options, the list is filled anew, and the test compares globals, options, boxes and
 * cells. The globals outlive the window, so the fixture resets them around each test. A restart is
 * imitated by deleting the window and creating it again, which makes it read the stored options.
 */
#include "common/CCast.h"
#include "common/Pictures.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/DrillDown.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "recording/mdlMain_recording.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

// Gives each test one active project, "Liste", without bookings, and the five view switches stored
// as off. Tests add their bookings first and then call window() to create and show the main
// window.
class MainWindowView : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        ASSERT_TRUE(CProjects().AddNewProject("Liste"));
        project = CProjects().GetProjectKey("Liste");
        sgActiveProject = "Liste";
        // The switches are stored before a window exists, so the first window() starts with them
        // off. SaveOption takes a text as its third argument and a number as its fourth; "Null"
        // fills the places not used.
        for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                                   "FilterActionsOnly", "FilterProgramsOnly"})
            SaveOption(0, option, "Null", "0", "Null");
        resetGlobals();
    }
    void TearDown() override {
        // exists() is asked first because instance() creates a window when there is none. Both
        // windows go before the database does.
        if (frmFilter::exists())
            delete &frmFilter::instance();
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        resetGlobals();
        FreshDatabase::TearDown();
    }
    // Puts page, scroll position, sort order and filters back to their start values. Tests also
    // call it halfway, after deleting the window, so that a filter found later can come from the
    // stored options alone.
    static void resetGlobals() {
        igScrollPage = 1;
        igLastScrollPositionActionLog = 0;
        sgOrderBy.clear();
        for (QString* s : {&sgFilterValue, &sgFilterDate1, &sgFilterDate2, &sgUserFilterValue,
                           &sgUserFilterDate1, &sgUserFilterDate2, &sgStartDateView,
                           &sgStartTimeView, &sgEndTimeView})
            s->clear();
        bgFilterExact = bgMFilterExact = false;
    }
    // Bookings P1 ... Pn of program time on one day, one minute each.
    void addBookings(int n) {
        // The recursive query counts from 1 to n and adds one row per number, with keys from
        // 100001 upwards, so the order of the keys is that of the names. It starts at 1 without a
        // test, so n = 0 would still add P1. The values follow the table's column order, as no
        // columns are named, and a second call needs the earlier rows deleted or it repeats their
        // keys.
        db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO T_SysActionLog SELECT 100000 + i, '', '', ?, 'P' || i, "
                     "'10.03.2025', '10:00:00 Uhr', '10:01:00 Uhr', '00:01:00', 1, 0, 0, "
                     "'2025-03-10' FROM n",
                     {n, project});
    }
    // Returns the existing window or creates one. The fixed size keeps the number of visible rows
    // alike, which the scrolling tests depend on.
    frmMainMenu& window() {
        frmMainMenu& w = frmMainMenu::instance();
        w.resize(875, 481);
        w.show();
        return w;
    }
    void refill(frmMainMenu& w) {
        w.FillLog(true, sgStartDateView, sgStartTimeView, sgEndTimeView);
    }
    // Reads a switch as stored: -1 is on, 0 is off.
    static int option(const char* name) { return LoadOptionInteger(0, name); }

    RegionScope region;
    // The key of "Liste", which ties the inserted rows to the active project.
    double project = 0;
};

} // namespace

// The flags stand for activities, programs, costs and revenues, in this order. With none set the
// heading names all four kinds. Activities displace programs, so 1,1,1,0 gives
// "Tätigkeiten/Kosten", and without either of them revenues displace costs, so 0,0,1,1 gives
// "Erträge".
TEST(ColumnHeading, FollowsTheTickedKinds) {
    struct Case {
        bool a, p, k, e;
        const char* heading;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0, "Programme/Tätigkeiten/Kosten/Erträge"}, Case{0, 0, 1, 0, "Kosten"},
          Case{0, 0, 0, 1, "Erträge"}, Case{0, 0, 1, 1, "Erträge"}, Case{1, 0, 0, 0, "Tätigkeiten"},
          Case{1, 1, 1, 0, "Tätigkeiten/Kosten"}, Case{1, 0, 1, 1, "Tätigkeiten/Kosten/Erträge"},
          Case{0, 1, 0, 0, "Programme"}, Case{0, 1, 0, 1, "Programme/Erträge"},
          Case{0, 1, 1, 1, "Programme/Kosten/Erträge"}})
        EXPECT_EQ(mdlKernelExtensionsDesktop::ColumnHeading(c.a, c.p, c.k, c.e), c.heading)
            << c.heading;
}

TEST(DrillDownRange, IsTheGroupOfTheRow) {
    RegionScope region;
    struct Case {
        int grouping;
        QDate date;
        const char* first;
        const char* last;
    };
    // Grouping 2 is the day, 3 the week from Monday to Sunday, 4 the month. 01.01.2009 is a
    // Thursday, so its week begins on Monday 29.12.2008.
    for (const Case& c : {
             Case{2, {2003, 5, 30}, "30.05.2003", "30.05.2003"},
             Case{3, {2003, 5, 30}, "26.05.2003", "01.06.2003"}, // Friday: its ISO week
             Case{3, {2009, 1, 1}, "29.12.2008", "04.01.2009"},  // across the year end
             Case{3, {2003, 5, 25}, "19.05.2003", "25.05.2003"}, // a Sunday ends its week
             Case{4, {2004, 2, 10}, "01.02.2004", "29.02.2004"}, // leap February
             Case{4, {2003, 2, 10}, "01.02.2003", "28.02.2003"},
             Case{4, {2003, 4, 30}, "01.04.2003", "30.04.2003"},
         }) {
        const DrillDown::Range r = DrillDown::DateRange(c.grouping, c.date);
        EXPECT_EQ(r.first, c.first) << c.first;
        EXPECT_EQ(r.last, c.last) << c.last;
    }
    struct YearCase {
        const char *date1, *date2, *first, *last;
    };
    // For a row of the year 2003, a filter date with a joker for its year takes that year:
    // "01.03.*" becomes 01.03.2003. If just the first date is such a pattern, the end stays open.
    // A date with a fixed year, or a pattern whose day exists in no year, gives the whole of 2003.
    for (const YearCase& c : {YearCase{"", "", "01.01.2003", "31.12.2003"},
                              YearCase{"05.05.2001", "", "01.01.2003", "31.12.2003"},
                              YearCase{"01.03.*", "31.03.*", "01.03.2003", "31.03.2003"},
                              YearCase{"01.03*", "", "01.03.2003", ""},
                              YearCase{"31.02.*", "32.13.*", "01.01.2003", "31.12.2003"}}) {
        const DrillDown::Range r = DrillDown::YearRange(2003, c.date1, c.date2);
        EXPECT_EQ(r.first, c.first) << c.date1;
        EXPECT_EQ(r.last, c.last) << c.date2;
    }
}

TEST_F(MainWindowView, HeadingsSortDescendingThenAscending) {
    addBookings(3);
    frmMainMenu& w = window();
    EXPECT_TRUE(w.lstPrograms_HeaderPressed(4));
    EXPECT_EQ(sgOrderBy, "sTime DESC");
    EXPECT_TRUE(w.lstPrograms_HeaderPressed(4));
    EXPECT_EQ(sgOrderBy, "sTime ASC");
    // Another column starts descending again, whatever direction the last one had.
    EXPECT_TRUE(w.lstPrograms_HeaderPressed(5));
    EXPECT_EQ(sgOrderBy, "dAmount DESC");
    // For the first column the rows themselves are compared: descending puts P3 on top, the second
    // press P1.
    w.lstPrograms_HeaderPressed(0);
    EXPECT_EQ(w.lstPrograms->Cell(0, 0), "P3");
    w.lstPrograms_HeaderPressed(0);
    EXPECT_EQ(w.lstPrograms->Cell(0, 0), "P1");
    EXPECT_EQ(w.lstPrograms->Heading(0), "Programme/Tätigkeiten/Kosten/Erträge");
}

TEST_F(MainWindowView, TheEndOfAFullPageTurnsToTheNextAndTheTopBack) {
    struct Case {
        int bookings;
        bool turns;
    };
    // A full page holds 250 rows. With 249 there is no next page; with exactly 250 the list turns
    // although page 2 holds nothing new.
    for (const Case& c : {Case{249, false}, Case{250, true}, Case{251, true}}) {
        db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {project});
        addBookings(c.bookings);
        // The window and the page number live on from case to case; the case of 250 ends on page
        // 2.
        igScrollPage = 1;
        // Sorting by key makes the first row of page 2 predictable: P201.
        sgOrderBy = "TKey ASC";
        frmMainMenu& w = window();
        refill(w);
        // Qt lays out rows lazily, so the layout is forced before scrolling to the end of the
        // newly filled list.
        w.lstPrograms->doItemsLayout();
        w.lstPrograms->setScrollPosition(w.lstPrograms->ListCount());
        w.lstPrograms_MouseMove();
        EXPECT_EQ(igScrollPage, c.turns ? 2 : 1) << c.bookings;
        if (!c.turns)
            continue;
        // Page 2 starts 200 rows on: a fixed window, not a growing one.
        EXPECT_EQ(w.lstPrograms->ListCount(), c.bookings - 200);
        EXPECT_EQ(w.lstPrograms->Cell(0, 0), "P201");
        w.lstPrograms->setScrollPosition(0);
        w.lstPrograms_MouseMove();
        // Back at the top, the 50 rows left of 250 bookings stay on page 2, while the 51 left of
        // 251 turn back to page 1.
        EXPECT_EQ(igScrollPage, c.bookings - 200 > 50 ? 1 : 2) << c.bookings;
    }
}

TEST_F(MainWindowView, TheCumulatedViewIsNeverPagedByScrolling) {
    addBookings(300);
    SaveOption(0, "FilterAggregate", "Null", "-1", "Null");
    frmMainMenu& w = window();
    w.FillLog(false, "", "", "");
    // The rows are added by hand so that the cumulated list is longer than the 250 rows that turn
    // the page in the list of bookings.
    for (int i = 0; i < 300; ++i)
        w.lstPrograms->AddRow({QString::number(i)});
    w.lstPrograms->setScrollPosition(300);
    w.lstPrograms_MouseMove();
    EXPECT_EQ(igScrollPage, 1);
}

TEST_F(MainWindowView, ASwitchWritesItsOptionAndTheBoxShowsIt) {
    addBookings(3);
    frmMainMenu& w = window();
    // Starts away from page 1, so that the return to it after the click can be seen.
    igScrollPage = 3;
    w.chkViewCosts->click();
    EXPECT_EQ(option("FilterViewCosts"), -1);
    EXPECT_TRUE(w.chkViewCosts->isChecked());
    EXPECT_EQ(igScrollPage, 1);
    EXPECT_EQ(w.lstPrograms->Heading(0), "Kosten");
    w.chkViewCosts->click();
    EXPECT_EQ(option("FilterViewCosts"), 0);
    EXPECT_FALSE(w.chkViewCosts->isChecked());

    // The two switches exclude each other: while one is ticked, the other cannot be clicked.
    w.chkActionsOnly->click();
    EXPECT_FALSE(w.chkProgramsOnly->isEnabled());
    w.chkActionsOnly->click();
    EXPECT_TRUE(w.chkProgramsOnly->isEnabled());

    // A stored value that the list does not take as on is shown unticked and a click ticks it.
    SaveOption(0, "FilterViewExchanges", "Null", "5", "Null");
    // SaveOption changes the stored value behind the window's back; this call brings the boxes in
    // line with it.
    w.RestoreViewState();
    EXPECT_FALSE(w.chkViewExchanges->isChecked());
    w.chkViewExchanges->click();
    EXPECT_EQ(option("FilterViewExchanges"), -1);
    EXPECT_TRUE(w.chkViewExchanges->isChecked());
}

TEST_F(MainWindowView, ChoosingAGroupingTurnsTheCumulatedViewOnAndSurvivesARestart) {
    frmMainMenu& w = window();
    // Index 4 groups by month. Each grouping has its own option, so choosing one has to switch the
    // others off.
    w.cmbAggregate->setCurrentIndex(4);
    EXPECT_TRUE(w.chkAggregate->isChecked());
    EXPECT_EQ(option("FilterAggregate"), -1);
    EXPECT_EQ(option("FilterGroupByMonth"), -1);
    EXPECT_EQ(option("FilterGroupByDay"), 0);
    w.chkAggregate->click();
    EXPECT_EQ(option("FilterAggregate"), 0);
    EXPECT_FALSE(w.chkAggregate->isChecked());
    // Ticked again so that the restart finds the cumulated view on. The grouping by month has
    // outlasted the switch being off.
    w.chkAggregate->click();
    // The reference w is dead from here on; window() creates a new window from the stored options.
    delete &w;
    frmMainMenu& again = window();
    EXPECT_TRUE(again.chkAggregate->isChecked());
    EXPECT_EQ(again.cmbAggregate->currentIndex(), 4);
}

TEST_F(MainWindowView, DrillDownFromAGroupAndBackAndForward) {
    addBookings(3);
    frmMainMenu& w = window();
    // A text filter set before drilling down has to hold in the group, and on the way back and
    // forward.
    sgUserFilterValue = sgFilterValue = "P";
    w.cmbAggregate->setCurrentIndex(3);
    igScrollPage = 2;
    // One cumulated row: the week of Monday 10.03.2025.
    ASSERT_EQ(w.lstPrograms->ListCount(), 1);
    w.lstPrograms->setListIndex(0);
    // On a cumulated row this opens the group: the filter dates become the week's Monday and
    // Sunday, 10.03. to 16.03.2025, and the cumulated view goes off.
    w.BrowseInOrShowEditWindow();
    EXPECT_EQ(sgFilterDate1, "10.03.2025");
    EXPECT_EQ(sgFilterDate2, "16.03.2025");
    EXPECT_EQ(sgFilterValue, "P");
    EXPECT_EQ(option("FilterAggregate"), 0);
    EXPECT_FALSE(w.chkAggregate->isChecked());
    EXPECT_EQ(igScrollPage, 1);
    EXPECT_TRUE(w.canBackward->isEnabled());
    EXPECT_FALSE(w.canForward->isEnabled());
    EXPECT_EQ(w.canFilter->Backdrop(), Pictures::FilterAn());

    w.Backward();
    EXPECT_TRUE(w.chkAggregate->isChecked());
    EXPECT_EQ(option("FilterAggregate"), -1);
    EXPECT_EQ(w.cmbAggregate->currentIndex(), 3);
    EXPECT_EQ(sgFilterDate1, "");
    EXPECT_EQ(sgFilterValue, "P");
    EXPECT_FALSE(w.canBackward->isEnabled());
    EXPECT_EQ(w.canForward->Backdrop(), Pictures::RightArrow());
    w.Backward(); // disabled: nothing
    // The drilled range is still kept here after the second call, ready for Forward to bring back.
    EXPECT_EQ(sgMFilterDate1, "10.03.2025");

    w.Forward();
    EXPECT_FALSE(w.chkAggregate->isChecked());
    EXPECT_EQ(option("FilterAggregate"), 0);
    EXPECT_EQ(sgFilterDate1, "10.03.2025");
    EXPECT_EQ(sgFilterDate2, "16.03.2025");
    EXPECT_EQ(w.lstPrograms->ListCount(), 3) << "the bookings of that week";
    EXPECT_TRUE(w.canBackward->isEnabled());
}

// The group of a text lists exactly the bookings of that text, whatever characters it holds:
// no pattern, no joker, no alternatives; its bookings add up to the group's row.
TEST_F(MainWindowView, DrillDownIntoATextShowsExactlyItsBookings) {
    // The texts are chosen to catch one another if read as patterns: "a_b" would find "axb",
    // "100%" would find "1000", "Plan*" would find "Plan A", and "Job&Co" would find "Job" and
    // "Co". The amounts count up from 1, so the group "Besprechung" is 1 + 2 = 3; as a pattern it
    // would also take "Besprechung intern" and reach 6.
    const QStringList texts = {"Besprechung", "Besprechung", "Besprechung intern",
                               "Job&Co",      "Job",         "Co",
                               "100%",        "1000",        "a_b",
                               "axb",         "Plan*",       "Plan A",
                               "it's",        "\"Zitat\"",   "Zitat",
                               "Müller"};
    for (int i = 0; i < texts.size(); ++i)
        db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, ?, '10.03.2025', "
                     "'10:00:00 Uhr', '10:01:00 Uhr', '00:01:00', ?, 0, 0, '2025-03-10')",
                     {200000 + i, project, CCast::CastToDB(texts[i]), i + 1});
    frmMainMenu& w = window();
    w.cmbAggregate->setCurrentIndex(0);
    ASSERT_TRUE(w.chkAggregate->isChecked());
    // Drops the first of the two equal texts, so that each group is visited once.
    const QStringList distinct = QStringList(texts).mid(1);
    for (const QString& text : distinct) {
        SCOPED_TRACE(text.toStdString());
        // The order of the groups is not assumed: the row is looked up by its text, and the test
        // stops if it is missing.
        int row = -1;
        for (int r = 0; r < w.lstPrograms->ListCount(); ++r)
            if (w.lstPrograms->Cell(r, 0) == text)
                row = r;
        ASSERT_NE(row, -1);
        // Column 5 is the amount. It is read now because drilling down replaces the rows.
        const QString groupAmount = w.lstPrograms->Cell(row, 5);
        w.lstPrograms->setListIndex(row);
        w.BrowseInOrShowEditWindow();
        ASSERT_FALSE(w.chkAggregate->isChecked());
        EXPECT_EQ(w.lstPrograms->ListCount(), texts.count(text));
        for (int r = 0; r < w.lstPrograms->ListCount(); ++r)
            EXPECT_EQ(w.lstPrograms->Cell(r, 0), text);
        EXPECT_EQ(w.lblCosts->text(), groupAmount);
        // The next text is looked up in the cumulated list, so the view has to be back there
        // first.
        w.Backward();
        ASSERT_TRUE(w.chkAggregate->isChecked());
    }
    // Forward shows the group again; a filter the user sets is a pattern again.
    w.Forward();
    EXPECT_EQ(w.lstPrograms->ListCount(), 1);
    sgFilterValue = sgUserFilterValue = "Besprechung";
    // Drilling down leaves the exact comparison on. The filter is set by hand here, so the flag
    // has to be cleared as well; then "Besprechung" finds its two bookings and "Besprechung
    // intern".
    bgFilterExact = false;
    refill(w);
    EXPECT_EQ(w.lstPrograms->ListCount(), 3);
}

TEST_F(MainWindowView, DrillDownByTypeShowsTheRowsKind) {
    frmMainMenu& w = window();
    // Index 1 groups by kind. No bookings are stored, so the test adds a row itself, with the text
    // and the picture of a cost.
    w.cmbAggregate->setCurrentIndex(1);
    w.lstPrograms->AddRow({"Kosten", "10.03.2025"});
    w.lstPrograms->setRowPicture(0, Pictures::Costs());
    w.lstPrograms->setListIndex(0);
    w.BrowseInOrShowEditWindow();
    EXPECT_TRUE(w.chkViewCosts->isChecked());
    EXPECT_FALSE(w.chkActionsOnly->isChecked());
    EXPECT_EQ(option("FilterViewCosts"), -1);
    EXPECT_EQ(option("FilterActionsOnly"), 0);
    EXPECT_EQ(w.canFilter->Backdrop(), Pictures::FilterAus()) << "the type leaves the picture";
}

TEST_F(MainWindowView, TheFilterWindowAppliesStoresAndClearsTheFilter) {
    addBookings(12);
    frmMainMenu& w = window();
    frmFilter& f = frmFilter::instance();
    EXPECT_EQ(f.windowTitle(), "Filtereinstellungen");
    f.txtSearchValue->setText("P1");
    f.txtDate1->setText("10.3.2025");
    f.cmdFilter->click();
    EXPECT_EQ(f.txtDate1->text(), "10.03.2025");
    EXPECT_EQ(sgFilterValue, "P1");
    EXPECT_EQ(sgUserFilterDate1, "10.03.2025");
    EXPECT_EQ(w.lstPrograms->ListCount(), 4); // P1, P10, P11, P12
    EXPECT_EQ(w.canFilter->Backdrop(), Pictures::FilterAn());
    EXPECT_EQ(LoadOptionString(0, "FilterValue"), "P1");
    EXPECT_EQ(LoadOptionString(0, "FilterDate1"), "10.03.2025");
    // A field left empty is stored as the text "Null", not as an empty text.
    EXPECT_EQ(LoadOptionString(0, "FilterDate2"), "Null");

    // The next start finds the stored filter.
    delete &w;
    resetGlobals();
    frmMainMenu& again = window();
    EXPECT_EQ(sgFilterValue, "P1");
    EXPECT_EQ(sgUserFilterDate1, "10.03.2025");
    EXPECT_EQ(again.canFilter->Backdrop(), Pictures::FilterAn());

    // The filter window has outlived the first main window; its button now acts on the new one.
    f.cmdFilterBack->click();
    EXPECT_EQ(sgFilterValue, "");
    EXPECT_EQ(again.lstPrograms->ListCount(), 12);
    EXPECT_EQ(again.canFilter->Backdrop(), Pictures::FilterAus());
    EXPECT_EQ(LoadOptionString(0, "FilterValue"), "Null");
}

TEST_F(MainWindowView, ARefusedDateAppliesNothingAndBadTextsFindNothing) {
    addBookings(3);
    frmMainMenu& w = window();
    frmFilter& f = frmFilter::instance();
    // 2007 is no leap year, so both dates are refused, each with exactly one message, and the
    // filter in force stays empty.
    for (const char* date : {"31.02.2007", "29.02.2007"}) {
        f.txtDate1->setText(date);
        const int before = answers->count();
        f.cmdFilter->click();
        EXPECT_EQ(answers->count(), before + 1) << date;
        EXPECT_TRUE(answers->allText().contains("Sie haben kein sinnvolles Datum angegeben!"));
        EXPECT_EQ(sgFilterDate1, "");
    }
    // With a joker for the year the same day is accepted, since leap years have it.
    f.txtDate1->setText("29.02.*");
    f.cmdFilter->click();
    EXPECT_EQ(sgFilterDate1, "29.02.*");
    // Without this the date filter alone could empty the list, and the texts below would prove
    // nothing.
    f.txtDate1->clear();
    // Each text is looked for literally: "%" and "_" stand for themselves, so none of P1 to P3
    // matches.
    for (const QString& text :
         {QString("'; DROP TABLE T_SysActionLog; --"), QString("%"), QString("_"),
          QString("P1 ORDER BY sProgram"), QString(10000, QChar('x'))}) {
        f.txtSearchValue->setText(text);
        f.cmdFilter->click();
        EXPECT_EQ(w.lstPrograms->ListCount(), 0) << text.left(20).toStdString();
    }
    // The last text had 10000 characters; the filter keeps 1969 of them.
    EXPECT_EQ(sgFilterValue.size(), 1969);
    f.cmdFilterBack->click();
    EXPECT_EQ(w.lstPrograms->ListCount(), 3);

    // A stored date that names no date is dropped when the window opens.
    SaveOption(0, "FilterDate1", "31.02.2007", "Null", "Null");
    delete &w;
    window();
    EXPECT_EQ(sgFilterDate1, "");
}

namespace {

TEST_F(MainWindowView, TheFilterWindowSearchesTheListAndCloses) {
    addBookings(12);
    frmMainMenu& w = window();
    refill(w);
    ASSERT_EQ(w.lstPrograms->ListCount(), 12);
    frmFilter& f = frmFilter::instance();
    f.txtSearchValue->setText("P1");
    f.cmdSearch->click();
    const int first = w.lstPrograms->ListIndex();
    ASSERT_GE(first, 0);
    EXPECT_TRUE(w.lstPrograms->Cell(first, 0).contains("P1"));
    // Searching moves the selection and filters nothing. P1, P10, P11 and P12 all contain the
    // text, so a second click has another row to go to.
    f.cmdSearch->click(); // the next hit
    EXPECT_NE(w.lstPrograms->ListIndex(), first);
    EXPECT_TRUE(w.lstPrograms->Cell(w.lstPrograms->ListIndex(), 0).contains("P1"));

    f.cmdBreak->click();
    // A closed window is deleted through a deferred event, and no event loop runs here to deliver
    // it. Without this call exists() would still be true. Afterwards f must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmFilter::exists());
    frmFilter::instance().close(); // the window manager's close button
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmFilter::exists());
}

} // namespace
