/*
 * Tests the functions that work on a booking list once it is filled: searching for text, deleting
 * a booking and handing the selected one to the editor. The tests write bookings through the
 * fixture, fill the list box from the view settings, and then check either the selected row or the
 * number of bookings left in the table. The view sorts by ascending date, so bookings added with
 * rising dates have known row numbers.
 */
#include "log/LogFixture.h"

#include "fw/Database.h"
#include "log/mdlMain_fills.h"
#include "log/mdlMain_listedbookings.h"
#include "log/mdlMain_log.h"

#include <gtest/gtest.h>

namespace {

class ListedBookings : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        alpha = addProject("Alpha");
        beta = addProject("Beta");
        view.activeProject = "Alpha";
        view.dateASC = true;
    }

    void fill() { mdlMain::FillRecordedPrograms(targets, view, "", false, "", "", ""); }
    int count(double project) {
        return db()
            .scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = ?", {project})
            .toInt();
    }

    double alpha = 0, beta = 0;
    LogView view;
};

TEST_F(ListedBookings, SearchMovesFromHitToHitAndStartsAnewAfterARefill) {
    add({alpha, "Mail", "01.03.2025"});
    add({alpha, "Word", "02.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 12.5});
    add({alpha, "mail", "03.03.2025"});
    fill();
    struct Step {
        QString text;
        bool next;
        int selected;
    };
    // The steps depend on each other, as each goes on from the state the last one left: "Mail"
    // moves from row 0 to row 2, then wraps round to row 0. A number is found as the list shows
    // it, "12,50" for 12.5, and a miss leaves row 1 selected.
    for (const Step& s : {Step{"MAIL", false, 0}, Step{"Mail", true, 2}, Step{"Mail", true, 0},
                          Step{"12,50", true, 1}, Step{"nirgends", true, 1}})
        EXPECT_EQ((mdlMain::SearchALogValue(list, s.text, s.next), list.ListIndex()), s.selected)
            << s.text.toStdString();
    // Row 1 is still selected and row 2 is the nearer hit below it, yet row 0 is expected: after a
    // search for another text the search starts from the top.
    EXPECT_EQ((mdlMain::SearchALogValue(list, "Mail", true), list.ListIndex()), 0);
    fill();
    mdlMain::SearchALogValue(list, "Mail", true);
    EXPECT_EQ(list.ListIndex(), 0) << "the first row of the new list is not skipped";
}

TEST_F(ListedBookings, DeleteReadsTheKindFromTheBooking) {
    const qint64 action =
        add({alpha, "Konzept", "01.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 0, 1});
    const qint64 program = add({alpha, "Writer"});
    mdlMain::DeleteFromProgramLog("Beta", action);
    EXPECT_EQ(count(alpha), 2) << "another project's booking stays";
    mdlMain::DeleteFromProgramLog("Alpha", action);
    mdlMain::DeleteFromProgramLog("Alpha", program);
    EXPECT_EQ(count(alpha), 0);
}

TEST_F(ListedBookings, TheEditorGetsTheSelectedBookingButNoGroup) {
    add({alpha, "Rechnung", "01.03.2025", "12:00:00 Uhr", "-", "00:00:00", -1234.5});
    add({alpha, "Leer", "02.03.2025", "12:00:00 Uhr", "-", "00:00:00", 0});
    fill();
    list.setListIndex(0);
    mdlMain::EditValues values = mdlMain::SetEditWindowFromActionLog(list);
    ASSERT_TRUE(values.found);
    EXPECT_EQ(values.txtProgram, "Rechnung");
    EXPECT_EQ(values.txtStartDate, "01.03.2025");
    EXPECT_EQ(values.txtEndTime, "-");
    EXPECT_EQ(values.txtAmount, "-1.234,50");
    // The list shows six columns, so column 6 carries the booking's key out of sight.
    EXPECT_EQ(values.dTKey, list.Cell(0, 6).toDouble());
    list.setListIndex(1);
    EXPECT_EQ(mdlMain::SetEditWindowFromActionLog(list).txtAmount, "0,00");
    list.setListIndex(-1);
    EXPECT_FALSE(mdlMain::SetEditWindowFromActionLog(list).found);
    // A grouped list has rows that stand for no single booking, so a valid selection there still
    // yields nothing to edit.
    view.aggregate = 0;
    mdlMain::FillRecordedProgramsAggregate(targets, view, "", "", "", "");
    list.setListIndex(0);
    EXPECT_FALSE(mdlMain::SetEditWindowFromActionLog(list).found);
}

} // namespace
