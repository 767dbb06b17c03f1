/*
 * Checks the log list when bookings are folded into groups, one row per group. The fixture books a
 * small project whose amounts and dates sit on rounding, week and year edges, and the tests then
 * call the aggregate fill and read back cells, pictures and the totals label. What a fill shows
 * depends on the view, on option flags kept outside it and on the set passed in, so flags are set
 * before the fill they are meant for. A fill replaces the rows of the one before, which lets one
 * test run several cases on the same list.
 */
#include "log/LogFixture.h"

#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "log/LogGroups.h"
#include "log/LogTimeOut.h"
#include "log/mdlMain_fills.h"
#include "support/BerlinTime.h"

#include <gtest/gtest.h>

namespace {

// Expected texts, times and amounts throughout the tests are worked out from the seven bookings
// made here, so changing one booking shifts several tables below.
class Cumulated : public LogFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the helpers below work on the fixture it prepares.
        LogFixture::SetUp();
        project = addProject("Alpha");
        view.activeProject = "Alpha";
        // 60 is the project's general rate and 30 the rate for Writer alone; the price column is
        // later expected to prefer the program's own rate.
        setOption(project, "ProjectPrice", 60);
        addPrice(project, "Writer", 30);
        add({project, "Writer", "31.12.2009", "10:00:00 Uhr", "11:30:00 Uhr", "01:30:00", 10});
        // Half a cent on purpose: 5.005 must show as €5,01, and the 0.005 of Mail as €0,01.
        add({project, "Writer", "01.01.2010", "10:00:00 Uhr", "10:45:30 Uhr", "00:45:30", 5.005});
        add({project, "Konzept", "04.01.2010", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 85, 1});
        add({project, "A10", "06.01.2010", "09:00:00 Uhr", "09:20:00 Uhr", "00:20:00", 3});
        addMoney(project, "Porto", 20, "01.02.2010");
        addMoney(project, "Rechnung", -50, "01.02.2010");
        add({project, "Mail", "05.01.2011", "08:00:00 Uhr", "08:10:00 Uhr", "00:10:00", 0.005});
    }

    // Without a set the rows come from the active project of the view; with one they come from the
    // members of the set.
    void fill(int aggregate, const QString& set = {}) {
        view.aggregate = aggregate;
        mdlMain::FillRecordedProgramsAggregate(targets, view, set, "", "", "");
    }

    double project = 0;
    LogView view;
};

TEST_F(Cumulated, EachKindGroupsItsBookings) {
    struct Case {
        int aggregate;
        bool programsOnly;
        QStringList texts, times, amounts;
    };
    // Kind 1 shows that bookings are rounded before they are added: 10,00 + 5,01 + 3,00 + 0,01
    // gives €18,02, while the raw amounts add up to 18.01. A group spanning several programs
    // carries the text of its latest booking, hence Mail for all program time. Kinds 4 and 5 split
    // this data alike: 2009, then 45:30 + 20:00 = 01:05:30 in January 2010, then 2011.
    const Case cases[] = {
        {0,
         false,
         {"A10", "Konzept", "Mail", "Porto", "Rechnung", "Writer"},
         {"00:20:00", "01:00:00", "00:10:00", "00:00:00", "00:00:00", "02:15:30"},
         {"€3,00", "€85,00", "€0,01", "€20,00", "€-50,00", "€15,01"}},
        {1,
         false,
         {"Rechnung", "Porto", "Mail", "Konzept"},
         {"00:00:00", "00:00:00", "02:45:30", "01:00:00"},
         {"€-50,00", "€20,00", "€18,02", "€85,00"}},
        // Without a kind chosen, a project with activities shows them with its money.
        {2, false, {"Konzept", "Rechnung"}, {"01:00:00", "00:00:00"}, {"€85,00", "€-30,00"}},
        {2,
         true,
         {"Writer", "Writer", "A10", "Mail"},
         {"01:30:00", "00:45:30", "00:20:00", "00:10:00"},
         {"€10,00", "€5,01", "€3,00", "€0,01"}},
        // 31.12.2009 and 01.01.2010 share a calendar week; week 1 of 2010 and of 2011 do not.
        {3,
         true,
         {"Writer", "A10", "Mail"},
         {"02:15:30", "00:20:00", "00:10:00"},
         {"€15,01", "€3,00", "€0,01"}},
        {4,
         true,
         {"Writer", "A10", "Mail"},
         {"01:30:00", "01:05:30", "00:10:00"},
         {"€10,00", "€8,01", "€0,01"}},
        {5,
         true,
         {"Writer", "A10", "Mail"},
         {"01:30:00", "01:05:30", "00:10:00"},
         {"€10,00", "€8,01", "€0,01"}},
    };
    for (const Case& c : cases) {
        // The flag stays set until changed, so each case writes it, including those that want it
        // off.
        setFlag("FilterProgramsOnly", c.programsOnly);
        fill(c.aggregate);
        EXPECT_EQ(column(0), c.texts) << c.aggregate;
        EXPECT_EQ(column(4), c.times) << c.aggregate;
        EXPECT_EQ(column(5), c.amounts) << c.aggregate;
    }
}

// A booking an earlier version stored with a negative length across the night the clock is set
// back counts in its group with the time its row shows, from the kept sums as under a filter.
TEST_F(Cumulated, ANegativeLengthOfAnEarlierVersionCountsAsTheTimeItsRowShows) {
    const BerlinTime berlin;
    db().execute("DELETE FROM T_SysActionLog");
    // The clock reads 57:31 less at the end than at the start, stored as minus one hour plus 2:29.
    // With the repeated hour added the booking lasted 2:29, and with the full hour of the next
    // booking the group must show 01:02:29.
    add({project, "Writer", "31.10.2027", "02:59:12 Uhr", "02:01:41 Uhr", "-1:02:29", -57.52});
    add({project, "Writer", "31.10.2027", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 60});
    setFlag("FilterProgramsOnly", true);
    for (const char* filter : {"", "Writer"}) {
        view.filterValue = filter;
        for (const int aggregate : {0, 1, 2, 3, 4, 5}) {
            fill(aggregate);
            EXPECT_EQ(column(4), QStringList{"01:02:29"}) << filter << " " << aggregate;
        }
    }
}

TEST_F(Cumulated, GroupsSortByTheHeadersDateDurationOrAmount) {
    struct Case {
        QString orderBy;
        QStringList texts;
    };
    // Porto and Rechnung tie on time and on date and keep their name order in both directions. A
    // group sorts by its latest date, so Writer counts as 01.01.2010 and not as 31.12.2009.
    // Ordering by sProgram leaves the groups in ascending name order, even with DESC.
    const Case cases[] = {
        {"dAmount ASC", {"Rechnung", "Mail", "A10", "Writer", "Porto", "Konzept"}},
        {"dAmount DESC", {"Konzept", "Porto", "Writer", "A10", "Mail", "Rechnung"}},
        {"sTime ASC", {"Porto", "Rechnung", "Mail", "A10", "Konzept", "Writer"}},
        {"sTime DESC", {"Writer", "Konzept", "A10", "Mail", "Porto", "Rechnung"}},
        {"daStartDate ASC", {"Writer", "Konzept", "A10", "Porto", "Rechnung", "Mail"}},
        {"daStartDate DESC", {"Mail", "Porto", "Rechnung", "A10", "Konzept", "Writer"}},
        {"sProgram DESC", {"A10", "Konzept", "Mail", "Porto", "Rechnung", "Writer"}},
        {"", {"A10", "Konzept", "Mail", "Porto", "Rechnung", "Writer"}},
    };
    for (const Case& c : cases) {
        view.orderBy = c.orderBy;
        fill(0);
        EXPECT_EQ(column(0), c.texts) << c.orderBy.toStdString();
    }
    // Durations have to be compared as numbers: as text, "100:00:00" would sort before "99:59:59"
    // and the longer group would stay in front.
    QList<AggregateRow> long_{{}, {}};
    long_[0].seconds = 100 * 3600;
    long_[1].seconds = 99 * 3600 + 3599;
    mdlMain::FillRecordedProgramsAggregateSort("sTime", long_, true);
    EXPECT_EQ(long_[0].seconds, 99 * 3600 + 3599);
}

TEST_F(Cumulated, GroupRowsShowDashesPriceAndPictureButNoBookingKey) {
    fill(0);
    ASSERT_EQ(list.ListCount(), 6);
    // The date of a group is that of its latest booking; Writer, with bookings on 31.12.2009 and
    // 01.01.2010, shows the second.
    EXPECT_EQ(column(1), (QStringList{"06.01.2010", "04.01.2010", "05.01.2011", "01.02.2010",
                                      "01.02.2010", "01.01.2010"}));
    EXPECT_EQ(column(2), QStringList(6, "-"));
    EXPECT_EQ(column(3), QStringList(6, "-"));
    // Writer is last by name and the only row with a price of its own.
    EXPECT_EQ(column(6), (QStringList{"60", "60", "60", "60", "60", "30"}));
    EXPECT_EQ(list.RowPicture(1), &text);
    EXPECT_EQ(list.RowPicture(3), &costs);
    EXPECT_EQ(list.RowPicture(4), &exchange);
    EXPECT_EQ(list.RowPicture(5), nullptr);
    EXPECT_FALSE(list.CellBold(5, 0));
    for (int row = 0; row < list.ListCount(); ++row)
        EXPECT_EQ(mdlMain::BookingKeyOfRow(list, row), 0) << "cell 6 is a price here";
    // 85 + 20 - 50 = 55: the activity and the money entries count, the €18,02 of program time does
    // not.
    EXPECT_EQ(lblCosts.text(), "€55,00") << "activities take precedence over program time";

    mdlMain::bgStartTimeCol = false;
    setFlag("SilentMode", true);
    fill(0);
    EXPECT_EQ(column(2), QStringList(6, ""));
    EXPECT_EQ(column(5), QStringList(6, "x.xx"));
    EXPECT_EQ(column(6), QStringList(6, "x.xx"));

    // In the plain list cell 6 holds the booking's key instead of a price, so the same lookup must
    // now return it.
    mdlMain::FillRecordedPrograms(targets, view, "", false, "", "", "");
    EXPECT_EQ(mdlMain::BookingKeyOfRow(list, 0), list.Cell(0, 6).toLongLong());
    EXPECT_NE(mdlMain::BookingKeyOfRow(list, 0), 0);
}

TEST_F(Cumulated, ASetDecidesItsKindsAndPricesByItsOwnProjects) {
    const double beta = addProject("Beta");
    setOption(beta, "ProjectPrice", 70);
    add({beta, "Beta-Programm", "02.01.2010", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 70});
    addMember("Gruppe", "Alpha");
    addMember("Gruppe", "Beta");
    // With no active project, the set alone decides which projects are read.
    view.activeProject.clear();
    // Beta holds only program time: by day it shows that, beside Alpha's activities, as the
    // totals count each member.
    fill(2, "Gruppe");
    EXPECT_EQ(column(0), (QStringList{"Beta-Programm", "Konzept", "Rechnung"}));
    fill(0, "Gruppe");
    // By name Beta-Programm falls between A10 and Konzept, hence row 1, whose price is read next.
    EXPECT_EQ(column(0).indexOf("Beta-Programm"), 1);
    EXPECT_EQ(list.Cell(1, 6), "70") << "the booking's own project's price";

    // A set holding nothing but this placeholder member must give an empty list.
    addMember("Leer", "KV-Empty-KV");
    fill(0, "Leer");
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(Cumulated, TheTimeOutKeepsTheRowsWrittenAndClearsTheTotals) {
    lblCosts.setText("alt");
    qint64 now = 0;
    // Each reading moves the clock on by ten seconds, so the time limit is hit in the middle of
    // writing: two of the six groups are already in the list.
    LogTimeOut::setClock([&now] { return now += 10000; });
    fill(0);
    EXPECT_EQ(answers->count(), 1);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(lblCosts.text(), "");
}

} // namespace
