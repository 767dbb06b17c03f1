/*
 * Checks the plain log list, one row per booking, together with the totals beside it. The tests
 * book into a temporary project, run the fill and compare cells, pictures and labels, covering
 * paging, the activity filters, the time-out and queries that fail. After a failure or a time-out
 * the totals must be blank, so that figures from an earlier fill are not taken for current ones.
 * The last test reads rows the way a report does, without the list.
 */
#include "log/LogFixture.h"

#include "common/mdlMain_display.h"
#include "common/mdlMain_times.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "log/LogTimeOut.h"
#include "log/QueriedRows.h"
#include "log/mdlMain_fills.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

// Only the project is booked here; each test adds the bookings it needs, so row counts start from
// zero.
class Fill : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        project = addProject("Alpha");
        view.activeProject = "Alpha";
    }

    // An unpaged fill lists the whole view; a paged one lists the part chosen by the view's
    // scrollPage.
    void fill(bool paged = false, const QString& set = {}) {
        mdlMain::FillRecordedPrograms(targets, view, set, paged, "", "", "");
    }

    double project = 0;
    LogView view;
};

TEST_F(Fill, PagesOverlapAndTheTotalsCoverTheWholeView) {
    // A recursive query creates the thousand bookings in a single statement. Each lasts one minute
    // and costs 1, and its text P1 to P1000 follows its key, so a cell tells which booking it came
    // from.
    db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 "INSERT INTO T_SysActionLog SELECT i, '', '', ?, 'P' || i, '10.03.2025', "
                 "'10:00:00 Uhr', '10:01:00 Uhr', '00:01:00', 1, 0, 0, '2025-03-10' FROM n",
                 {project});
    // Ordering by the unique key fixes which booking starts and ends a page.
    view.orderBy = "TKey ASC";
    struct Case {
        int page, rows;
        QString first, last;
    };
    // Pages hold 250 rows but advance by 200, so neighbours share 50: page 2 starts at 201 and
    // page 3 at 401.
    for (const Case& c :
         {Case{1, 250, "P1", "P250"}, Case{2, 250, "P201", "P450"}, Case{3, 250, "P401", "P650"}}) {
        view.scrollPage = c.page;
        view.scroll = c.page > 1;
        // A marker text shows whether the fill wrote the label. Page 1 must replace it with 1000
        // minutes, or 16:40:00, although it lists only 250 rows; later pages must leave it alone.
        lblCompleteTime.setText("unverändert");
        fill(true);
        EXPECT_EQ(list.ListCount(), c.rows) << c.page;
        EXPECT_EQ(list.Cell(0, 0), c.first);
        EXPECT_EQ(list.Cell(list.ListCount() - 1, 0), c.last);
        EXPECT_EQ(lblCompleteTime.text(), c.page == 1 ? "16:40:00 Std" : "unverändert")
            << "a page turn leaves the totals";
    }
    // The view still asks for page 3 here, but an unpaged fill ignores that and lists all 1000
    // rows.
    fill(false);
    EXPECT_EQ(list.ListCount(), 1000);
    view.scroll = false;
    fill(false);
    EXPECT_EQ(lblCosts.text(), "€1.000,00");
}

TEST_F(Fill, RowsCarryCellsKeyRatePictureAndStyle) {
    // Three rates compete: 85 for activities, 60 for the project in general and 30 for Writer. The
    // rate column is expected to read 85 for Konzept, 30 for Writer and 60 for the rest.
    setOption(project, "CalcProjectPrice", 85);
    setOption(project, "ProjectPrice", 60);
    addPrice(project, "Writer", 30);
    const qint64 cost = addMoney(project, "Porto", 1234.5);
    const qint64 revenue = addMoney(project, "Rechnung", -12.5);
    const qint64 action =
        add({project, "Konzept", "09.03.2025", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 85, 1});
    const qint64 writer = add(
        {project, "Writer", "08.03.2025", "08:00:00 Uhr", "08:30:00 Uhr", "00:30:00", 15, 0, 1});
    const qint64 running = add({project, "Mail", "07.03.2025", "07:00:00 Uhr", "", "00:00:00"});
    // Newest first, so the two money entries, which share date and time, lead the list.
    view.dateASC = false;
    fill();
    ASSERT_EQ(list.ListCount(), 5);
    EXPECT_EQ(column(0), (QStringList{"Porto", "Rechnung", "Konzept", "Writer", "Mail"}));
    EXPECT_EQ(column(1),
              (QStringList{"10.03.2025", "10.03.2025", "09.03.2025", "08.03.2025", "07.03.2025"}));
    EXPECT_EQ(list.Cell(0, 2), "12:00:00 Uhr");
    EXPECT_EQ(list.Cell(0, 3), "-");
    EXPECT_EQ(list.Cell(0, 4), "00:00:00");
    EXPECT_EQ(column(5), (QStringList{"€1.234,50", "€-12,50", "€85,00", "€15,00", "€0,00"}));
    // Cell 6 carries the booking's key, which ties a row to its record.
    EXPECT_EQ(column(6),
              (QStringList{QString::number(cost), QString::number(revenue), QString::number(action),
                           QString::number(writer), QString::number(running)}));
    EXPECT_EQ(column(7), (QStringList{"60", "60", "85", "30", "60"}));
    EXPECT_EQ(list.RowPicture(0), &costs);
    EXPECT_EQ(list.RowPicture(1), &exchange);
    EXPECT_EQ(list.RowPicture(2), &textCalc);
    EXPECT_EQ(list.RowPicture(3), nullptr);
    EXPECT_EQ(list.RowPicture(4), nullptr);
    // The last value given to the Writer booking is what makes its row bold and italic; the other
    // rows were added without it.
    EXPECT_TRUE(list.CellBold(3, 0) && list.CellItalic(3, 5));
    EXPECT_FALSE(list.CellBold(2, 0) || list.CellItalic(4, 5));
    // The alignment may carry vertical flags too, so only the right-align bit is compared.
    EXPECT_EQ(list.topLevelItem(0)->textAlignment(5) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(list.Cell(4, 3), mdlMain::FormatTime("", false)) << "a running booking has no end";

    // Once the activity rate is zero, Konzept falls back to the general 60 and to the plain text
    // picture.
    setOption(project, "CalcProjectPrice", 0);
    mdlMain::bgStartTimeCol = false;
    setFlag("SilentMode", true);
    fill();
    EXPECT_EQ(list.RowPicture(2), &text);
    EXPECT_EQ(list.Cell(2, 7), "60");
    EXPECT_EQ(column(2), QStringList(5, ""));
    EXPECT_EQ(column(5), QStringList(5, "x.xx"));
}

TEST_F(Fill, CalculatedActivityFlagsListOnlyTheirKind) {
    const double calc = addProject("Kalkuliert");
    setOption(calc, "CalcProjectPrice", 85);
    // Both activities are alike except for their project: only the second one has a rate for
    // calculated activities, and that alone decides which flag lets it through.
    add({project, "Tätigkeit", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, 1});
    add({calc, "Kalkuliert", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, 1});
    add({project, "Programm"});
    // The placeholder member adds no rows and must not keep the real members after it from being
    // listed.
    addMember("Gruppe", "KV-Empty-KV");
    addMember("Gruppe", "Alpha");
    addMember("Gruppe", "Kalkuliert");
    view.activeProject.clear();
    view.orderBy = "sProgram ASC";
    fill(false, "Gruppe");
    EXPECT_EQ(column(0), (QStringList{"Kalkuliert", "Programm", "Tätigkeit"}));
    setFlag("FilterCalcActionsOnly", true);
    fill(false, "Gruppe");
    EXPECT_EQ(column(0), QStringList{"Kalkuliert"});
    setFlag("FilterCalcWithoutActionsOnly", true);
    fill(false, "Gruppe");
    EXPECT_EQ(column(0), QStringList{"Kalkuliert"}) << "calculated only wins";
    // With only the second flag left on, the calculated activity goes and so does Programm, which
    // is no activity at all.
    setFlag("FilterCalcActionsOnly", false);
    fill(false, "Gruppe");
    EXPECT_EQ(column(0), QStringList{"Tätigkeit"});
    addMember("Leer", "KV-Empty-KV");
    fill(false, "Leer");
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(Fill, TheTimeOutStopsTheFillAndClearsTheTotals) {
    add({project, "a"});
    add({project, "b"});
    qint64 now = 0;
    // Twenty seconds pass per reading, so the 30-second limit is exceeded before the first row is
    // written, and the user is told just once.
    LogTimeOut::setClock([&now] { return now += 20000; });
    fill();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Die Abfrage benötigt länger wie 30 Sekunden."));
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(lblCosts.text(), "");
    EXPECT_TRUE(mdlMain::bgTimeOutStop);

    // A clock that stands still can't run out, so both rows appear, provided the fill clears the
    // stop flag left by the one before.
    LogTimeOut::setClock([] { return 0; });
    fill();
    EXPECT_EQ(list.ListCount(), 2) << "the next fill starts afresh";
    EXPECT_FALSE(mdlMain::bgTimeOutStop);
}

TEST_F(Fill, AQueryThatCannotRunIsReportedNotShownAsEmpty) {
    add({project, "a"});
    // The list is filled once first, so that the zero rows below prove it was emptied and not
    // merely never filled.
    fill();
    ASSERT_EQ(list.ListCount(), 1);
    // February has no 31st, so the filter can't be turned into a date; the message must quote the
    // text as entered.
    view.filterDate1 = "31.02.2025";
    fill();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(lblCosts.text(), "");
    EXPECT_TRUE(
        answers->allText().contains("Das Filterdatum \"31.02.2025\" ist kein gültiges Datum!"));

    view.filterDate1.clear();
    // Renaming the table makes the query itself fail, a different path from the bad date; the name
    // is put back at the end.
    db().execute("ALTER TABLE T_SysActionLog RENAME TO T_Weg");
    fill();
    EXPECT_TRUE(answers->allText().contains("Die Buchungen konnten nicht gelesen werden"));
    db().execute("ALTER TABLE T_Weg RENAME TO T_SysActionLog");
}

// A report reads the view's rows from the database: a connection lost under it is told, and the
// report goes on without rows.
TEST_F(Fill, TheRowsOfAReportTellALostConnectionInsteadOfFailing) {
    add({project, "a"});
    QueriedRows rows(view, "", "", "");
    // Moving the connection out leaves the global without one while the rows object, built
    // beforehand, still exists.
    auto connection = std::move(mdlMain::gActiveProjectsDB);
    // Starting at -1 tells a count that was really returned as 0 from one that was never assigned.
    int count = -1;
    EXPECT_NO_THROW(count = rows.count());
    // The connection goes back before the remaining checks, so the code that runs after this finds
    // the database again.
    mdlMain::gActiveProjectsDB = std::move(connection);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(
        "Die Buchungen konnten nicht gelesen werden: keine Verbindung zur Projektdatenbank"));
}

} // namespace
