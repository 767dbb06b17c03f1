/*
 * Moves and copies bookings between two projects and checks that undo restores both sides.
 * Bookings are counted per project after each step, so a booking left behind or doubled shows up
 * in one of the two counts.
 */
#include "calc/mdlMain_undo.h"
#include "db/CDictionary.h"
#include "fw/Database.h"
#include "log/LogFixture.h"
#include "log/mdlMain_listedbookings.h"

#include <gtest/gtest.h>

namespace {

// A copy or move of a listed booking to another project, and its undo.
class CopyMoveUndo : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        alpha = addProject("Alpha");
        beta = addProject("Beta");
    }

    int count(double project) {
        return db()
            .scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = ?", {project})
            .toInt();
    }

    double alpha = 0, beta = 0;
};

TEST_F(CopyMoveUndo, MoveAndCopyFormOneRollbackStep) {
    // A timed program booking and a cost without times go through the same move, so both shapes of
    // row are covered.
    const qint64 writer =
        add({alpha, "Writer Brief", "01.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 15});
    const qint64 cost = addMoney(alpha, "Porto", 4.5, "02.03.2025");
    CDictionary().ParseAndAddWords("Writer Brief", false);
    // The first argument chooses copy (true) or move (false). The last is true for the first
    // booking and false for the next, which joins the same step: the single Rollback below brings
    // back both.
    ASSERT_TRUE(mdlMain::CopyMoveFromProgramlog(false, writer, "Alpha", "Beta", true));
    ASSERT_TRUE(mdlMain::CopyMoveFromProgramlog(false, cost, "", "Beta", false));
    EXPECT_EQ(count(alpha), 0);
    EXPECT_EQ(count(beta), 2);
    EXPECT_EQ(db().scalar("SELECT sEndTime || '|' || sTime || '|' || dAmount FROM "
                          "T_SysActionLog WHERE sProgram = 'Porto'")
                  .toString(),
              "-|00:00:00|4.5");
    // The word was entered once before the move, and moving its booking must not leave it counted
    // twice.
    EXPECT_EQ(db().scalar("SELECT iCounter FROM T_SysDictionary WHERE sWord = 'Brief'").toInt(), 1);
    mdlMain::Rollback();
    EXPECT_EQ(count(alpha), 2);
    EXPECT_EQ(count(beta), 0);

    // The copy uses the key from before the move, so undo must have left the booking reachable
    // under it. Alpha keeps its 2 bookings and Beta gains 1, which the next Rollback removes.
    ASSERT_TRUE(mdlMain::CopyMoveFromProgramlog(true, writer, "Alpha", "Beta", true));
    EXPECT_EQ(count(alpha), 2);
    EXPECT_EQ(count(beta), 1);
    mdlMain::Rollback();
    EXPECT_EQ(count(beta), 0);
    // A key without a booking is reported as false.
    EXPECT_FALSE(mdlMain::CopyMoveFromProgramlog(true, 999, "Alpha", "Beta", true));
}

} // namespace
