/*
 * Checks the one-step undo of bookings in T_SysActionLog, where a second Rollback redoes what the
 * first undid. A test copies bookings into the step through SetRollbackTable, changes the log,
 * calls Rollback and compares whole rows or counts. Order matters: an edit or deletion is recorded
 * before it happens, while the old row can still be copied, and an insertion after it, once the
 * row exists. The plain action starts a new step, and the same action with "All" appended adds to
 * the current one.
 */
#include "db/CProjects.h"
#include "db/LogRows.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"

namespace {

class Rollback : public LogRows {
protected:
    // The base set-up has to come first, because addProject already writes to the database. Each
    // test then finds a project "P" in place, its key held in project.
    void SetUp() override {
        LogRows::SetUp();
        project = addProject("P");
    }
    // Every column of the booking, or an empty list when it is gone.
    QVariantList booking(qint64 key) {
        fw::RecordSet rs = db().select("SELECT * FROM T_SysActionLog WHERE TKey = ?", {key});
        QVariantList values;
        // Fields count from 1, hence the start and the <= bound. The record set is not advanced,
        // so just the row found is read, and with no row eof() stops the loop at once.
        for (int i = 1; !rs.eof() && i <= rs.fieldCount(); ++i)
            values << rs.idxField(i);
        return values;
    }
    // The first key gets the plain action, which drops the previous step, and the others get the
    // "All" form: record({a, b, c}, "del") sends "del", "delAll", "delAll". An empty list sends
    // nothing and leaves the old step standing.
    void record(const QList<qint64>& keys, const QString& action) {
        for (int i = 0; i < keys.size(); ++i)
            CProjects().SetRollbackTable(keys[i], i == 0 ? action : action + "All");
    }
    // A successful rollback has to leave its scratch table empty, so this is checked after each
    // call made through here. The failure test calls CProjects().Rollback() directly because it
    // expects the exception.
    void rollback() {
        CProjects().Rollback();
        EXPECT_EQ(count("T_SysRollbackTableUpd"), 0);
    }
    double project = 0;
};

TEST_F(Rollback, EditIsUndoneAndRedoneByTurns) {
    const qint64 key = addRow({.projectKey = project, .text = "vorher", .amount = 7});
    const QVariantList before = booking(key);
    record({key}, "upd");
    CProjects().UpdateInProgramLog(key, "nachher", "12.03.2025", "09:00:00 Uhr", "09:10:00 Uhr",
                                   "00:10:00", 2, false);
    const QVariantList after = booking(key);
    // Guards the comparisons below: if the edit had changed nothing, before and after would be
    // equal and they would prove nothing.
    ASSERT_NE(before, after);

    rollback();
    EXPECT_EQ(booking(key), before); // processing date and time included
    rollback();
    EXPECT_EQ(booking(key), after);
    // The third call shows that the redo left a step which can be undone again.
    rollback();
    EXPECT_EQ(booking(key), before);
}

TEST_F(Rollback, DeletedBookingsComeBackWithTheirKeys) {
    QList<qint64> keys;
    QList<QVariantList> rows;
    for (const char* text : {"a", "b", "c"}) {
        keys << addRow({.projectKey = project, .text = text});
        rows << booking(keys.last());
    }
    // The three bookings go into a single step before the first is deleted, so one rollback has to
    // bring them back together.
    record(keys, "del");
    for (qint64 key : keys)
        CProjects().DeleteInProgramLog("P", int(key), false);
    ASSERT_EQ(count("T_SysActionLog"), 0);

    rollback();
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(booking(keys[i]), rows[i]);
    rollback();
    EXPECT_EQ(count("T_SysActionLog"), 0);
}

TEST_F(Rollback, MoveIntoAnotherProjectIsUndoneAndRedone) {
    const double target = addProject("Q");
    const qint64 first = addRow({.projectKey = project, .text = "eins"});
    const qint64 second = addRow({.projectKey = project, .text = "zwei"});
    const QVariantList firstRow = booking(first);

    const qint64 copy1 = addRow({.projectKey = target, .text = "eins"});
    // Starts the step that the later "insAll" and "delAll" calls extend. Using "ins" or "del"
    // again would drop what was recorded before, and the move could no longer be undone as a
    // whole.
    record({copy1}, "ins");
    const qint64 copy2 = addRow({.projectKey = target, .text = "zwei"});
    CProjects().SetRollbackTable(copy2, "insAll");
    // Each original is recorded just before its own deletion; afterwards there would be no row
    // left to copy.
    for (qint64 key : {first, second}) {
        CProjects().SetRollbackTable(key, "delAll");
        CProjects().DeleteInProgramLog("P", int(key), false);
    }
    const QVariantList copyRow = booking(copy1);

    rollback();
    EXPECT_EQ(booking(first), firstRow);
    EXPECT_FALSE(booking(second).isEmpty());
    EXPECT_TRUE(booking(copy1).isEmpty());
    EXPECT_TRUE(booking(copy2).isEmpty());
    rollback();
    EXPECT_EQ(booking(copy1), copyRow);
    EXPECT_TRUE(booking(first).isEmpty());
}

TEST_F(Rollback, ANewStepReplacesTheOldAndKeepsFirstCopies) {
    const qint64 a = addRow({.projectKey = project, .text = "a"});
    const qint64 b = addRow({.projectKey = project, .text = "b", .amount = 1});
    record({a}, "del");
    // A second plain action: it replaces the step holding a, so the count below is 1 and not 2.
    record({b}, "upd");
    const QVariantList first = booking(b);
    db().execute("UPDATE T_SysActionLog SET dAmount = 2 WHERE TKey = ?", {b});
    CProjects().SetRollbackTable(b, "updAll"); // already in the step: the first copy stays
    db().execute("UPDATE T_SysActionLog SET dAmount = 3 WHERE TKey = ?", {b});
    EXPECT_EQ(count("T_SysRollbackTable"), 1);

    rollback();
    // The amount runs 1, 2, 3, and the undo has to return to 1. Had "updAll" overwritten the first
    // copy, it would stop at 2.
    EXPECT_EQ(booking(b), first);
    EXPECT_FALSE(booking(a).isEmpty());
}

TEST_F(Rollback, InsertIsUndoneAndRedoneWithItsKey) {
    CProjects().AddInProgramLog("P", 0, "neu", "10.03.2025", "10:00:00 Uhr", "", "", 0, true,
                                false);
    // AddInProgramLog gives the booking its key itself, so the key is looked up before the
    // insertion can be recorded.
    const qint64 key = qint64(CProjects().GetLastTKeyFromLog("P"));
    record({key}, "ins");
    const QVariantList inserted = booking(key);
    rollback();
    EXPECT_TRUE(booking(key).isEmpty());
    rollback();
    EXPECT_EQ(booking(key), inserted);
}

TEST_F(Rollback, DeletedNewestComesBackUnderAFreshKeyWhenItsKeyWasTaken) {
    addRow({.projectKey = project, .text = "alt"});
    const qint64 newest = addRow({.projectKey = project, .text = "weg"});
    record({newest}, "del");
    CProjects().DeleteInProgramLog("P", int(newest), false);
    CProjects().AddInProgramLog("P", 0, "neu", "10.03.2025", "10:00:00 Uhr", "", "", 0, false,
                                false);
    // Confirms the premise: deleting the newest booking freed its key, and the next one added took
    // it. Without that clash the rest would test an ordinary undo.
    ASSERT_EQ(column("T_SysActionLog", newest, "sProgram"), "neu");

    rollback();
    EXPECT_EQ(column("T_SysActionLog", newest, "sProgram"), "neu");
    EXPECT_EQ(count("T_SysActionLog", "sProgram = 'weg'"), 1);
    // "alt", "neu" and the returned "weg": the restored booking is added beside the one that took
    // its key and does not overwrite it.
    EXPECT_EQ(count("T_SysActionLog"), 3);
}

TEST_F(Rollback, ACopyWhoseKeyIsTakenOtherwiseStillComesBack) {
    const qint64 key = addRow({.projectKey = project, .text = "weg"});
    record({key}, "del");
    CProjects().DeleteInProgramLog("P", int(key), false);
    addRow({.key = key, .projectKey = project, .text = "fremd"}); // written past the writer

    rollback();
    EXPECT_EQ(column("T_SysActionLog", key, "sProgram"), "fremd");
    EXPECT_EQ(count("T_SysActionLog", "sProgram = 'weg'"), 1);
}

TEST_F(Rollback, AFailedRollbackChangesNothing) {
    const qint64 edited = addRow({.projectKey = project, .text = "alt"});
    const qint64 deleted = addRow({.projectKey = project, .text = "weg"});
    record({edited}, "upd");
    db().execute("UPDATE T_SysActionLog SET sProgram = 'neu' WHERE TKey = ?", {edited});
    CProjects().SetRollbackTable(deleted, "delAll");
    // A stray scratch row makes the last statement of the rollback fail.
    db().execute("INSERT INTO T_SysRollbackTableUpd SELECT *, 'upd' FROM T_SysActionLog "
                 "WHERE TKey = ?",
                 {deleted});
    CProjects().DeleteInProgramLog("P", int(deleted), false);

    EXPECT_THROW(CProjects().Rollback(), fw::DatabaseError);
    // The edit still stands, the deleted booking is still gone and both copies remain in the step,
    // so nothing the rollback did before the failing statement has survived.
    EXPECT_EQ(column("T_SysActionLog", edited, "sProgram"), "neu");
    EXPECT_FALSE(column("T_SysActionLog", deleted, "TKey").isValid());
    EXPECT_EQ(count("T_SysRollbackTable"), 2);
}

TEST_F(Rollback, NothingRecordedChangesNothing) {
    const qint64 key = addRow({.projectKey = project, .text = "x"});
    EXPECT_FALSE(CProjects().IsRollbackAvailable());
    rollback();
    record({key}, "del");
    EXPECT_TRUE(CProjects().IsRollbackAvailable());
    // "cle" empties the step without recording anything; the key passed with it is 0.
    CProjects().SetRollbackTable(0, "cle");
    EXPECT_FALSE(CProjects().IsRollbackAvailable());
    record({key + 100}, "upd"); // no such booking: the step is only emptied
    EXPECT_FALSE(CProjects().IsRollbackAvailable());
    rollback();
    EXPECT_EQ(count("T_SysActionLog"), 1);
}

// Each booking of a step gets back every column its own change touched, whichever columns the
// others' changes touched, and one that has left the log since comes back whole.
TEST_F(Rollback, ChangedBookingsComeBackInEveryColumnTheStepChanged) {
    const qint64 amount = addRow({.projectKey = project, .text = "a", .amount = 1});
    const qint64 text = addRow({.projectKey = project, .text = "b", .amount = 2});
    const qint64 gone = addRow({.projectKey = project, .text = "c", .amount = 3});
    QList<QVariantList> before;
    for (const qint64 key : {amount, text, gone})
        before << booking(key);
    // One step of three "upd" copies, followed by three different changes: one column, two
    // columns, and the loss of the whole row. Restoring just the columns changed in one of them
    // would leave another booking wrong.
    record({amount, text, gone}, "upd");
    db().execute("UPDATE T_SysActionLog SET dAmount = 9 WHERE TKey = ?", {amount});
    db().execute("UPDATE T_SysActionLog SET sProgram = 'neu', daStartDate = '2020-01-01' WHERE "
                 "TKey = ?",
                 {text});
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {gone});
    const QList<QVariantList> after{booking(amount), booking(text)};

    rollback();
    EXPECT_EQ((QList<QVariantList>{booking(amount), booking(text), booking(gone)}), before);
    rollback();
    EXPECT_EQ((QList<QVariantList>{booking(amount), booking(text)}), after);
}

} // namespace
