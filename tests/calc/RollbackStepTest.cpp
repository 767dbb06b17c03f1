/*
 * Checks that undoing and redoing a step swaps a project's stored calculation options with the set
 * held aside in globals, along with the amount of one booking. The fixture creates a project with
 * a single booking of amount 10 and resets those globals, since they outlive a test. The tests
 * record a step with SetRollback, change the booking or the options around it and call Rollback,
 * where the first call undoes and the next one redoes. The four options are read back as one text,
 * so one comparison covers them together.
 */
#include "calc/mdlMain_undo.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "recording/mdlMain_recording.h"
#include "support/FreshDatabase.h"

namespace {

// Fills the value slots of SaveOption that an option does not use.
const QString N = QStringLiteral("Null");

// Undo and redo of the active project's last step, with its calculation options.
class RollbackStep : public FreshDatabase {
protected:
    // The base runs first because the project and the booking go into its database. The globals
    // must start at 0 and false: the first undo of a calculation writes them into the stored
    // options, which is where the expected 0/0/0/0 comes from.
    void SetUp() override {
        FreshDatabase::SetUp();
        CProjects().AddNewProject(QStringLiteral("Kunde"));
        mdlMain::sgActiveProject = QStringLiteral("Kunde");
        key = CProjects().GetProjectKey(QStringLiteral("Kunde"));
        mdlMain::bgCalculatedValues = false;
        mdlMain::dgCalcProjectPrice = 0;
        mdlMain::bgCalcWithTimes = mdlMain::bgLinkedTimesSimple = false;
        mdlMain::bgLinkedTimesComplex = false;
        // Program time: the recalculation that follows every undo leaves its amount alone.
        CProjects().AddInProgramLog(QStringLiteral("Kunde"), 0, QStringLiteral("Planung"),
                                    QStringLiteral("14.12.2007"), QStringLiteral("10:00:00 Uhr"),
                                    {}, {}, 0, false, false);
        // Key 0 in the call above adds a new row, and the highest TKey is taken to be that row, so
        // no other insert may come between the two.
        booking = db().scalar(QStringLiteral("SELECT MAX(TKey) FROM T_SysActionLog")).toDouble();
        setAmount(10);
    }

    // The active project is a global and would otherwise still name Kunde when the next test
    // starts.
    void TearDown() override {
        mdlMain::sgActiveProject.clear();
        FreshDatabase::TearDown();
    }

    // Passing the existing key instead of 0 changes the booking rather than adding another. A test
    // that wants to undo the change calls SetRollback first, while the old amount is still in the
    // row.
    void setAmount(double amount) {
        CProjects().AddInProgramLog(QStringLiteral("Kunde"), booking, QStringLiteral("Planung"), {},
                                    {}, QStringLiteral("11:00:00 Uhr"), {}, amount, false, true);
    }

    double amount() {
        return db()
            .scalar(QStringLiteral("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?"),
                    {qint64(booking)})
            .toDouble();
    }

    void setCalcOptions(const QString& price, const QString& withTimes, const QString& simple,
                        const QString& complex) {
        setCalcOptionsOf(key, price, withTimes, simple, complex);
    }

    // The price goes into the last slot and the flags into the middle one, matching
    // LoadOptionDouble and LoadOptionInteger in calcOptionsOf. The parameter key hides the member
    // of the same name, so another project can be addressed.
    void setCalcOptionsOf(double key, const QString& price, const QString& withTimes,
                          const QString& simple, const QString& complex) {
        mdlMain::SaveOption(key, QStringLiteral("CalcProjectPrice"), N, N, price);
        mdlMain::SaveOption(key, QStringLiteral("CalcWithTimes"), N, withTimes, N);
        mdlMain::SaveOption(key, QStringLiteral("LinkedTimesSimple"), N, simple, N);
        mdlMain::SaveOption(key, QStringLiteral("LinkedTimesComplex"), N, complex, N);
    }

    // "price/withTimes/simple/complex" as stored.
    QString calcOptions() { return calcOptionsOf(key); }

    // The price is saved as German text but read as a number, and arg() writes it with a point:
    // "45,5" comes back as "45.5". A set flag shows as -1.
    QString calcOptionsOf(double key) {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("CalcWithTimes")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("LinkedTimesSimple")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("LinkedTimesComplex")));
    }

    double key = 0;
    double booking = 0;
};

// The undo stores the zeros from the globals and keeps 45.5/-1/0/-1 aside for the redo. The amount
// goes from 45.5 to 10 and back, and bgCalculatedValues changes with each call.
TEST_F(RollbackStep, UndoAndRedoOfACalculationSwapItsOptions) {
    mdlMain::SetRollback(booking, QStringLiteral("upd"));
    setAmount(45.5);
    setCalcOptions(QStringLiteral("45,5"), QStringLiteral("-1"), QStringLiteral("0"),
                   QStringLiteral("-1"));
    // With this flag false and the globals at 0, as in AnOrdinaryStepLeavesTheCalculationOptions,
    // the undo would not touch the options.
    mdlMain::bgCalculatedValues = true;

    mdlMain::Rollback();
    EXPECT_EQ(calcOptions(), QStringLiteral("0/0/0/0"));
    EXPECT_EQ(amount(), 10);
    EXPECT_FALSE(mdlMain::bgCalculatedValues);

    mdlMain::Rollback();
    EXPECT_EQ(calcOptions(), QStringLiteral("45.5/-1/0/-1"));
    EXPECT_EQ(amount(), 45.5);
    EXPECT_TRUE(mdlMain::bgCalculatedValues);
}

// The opposite direction: the stored options are already zero and the earlier ones wait in the
// globals. The undo stores them again, true becoming -1, clears the price global and marks the
// project as calculated.
TEST_F(RollbackStep, UndoOfAResetBringsTheSavedOptionsBack) {
    mdlMain::dgCalcProjectPrice = 45.5;
    mdlMain::bgLinkedTimesSimple = true;
    setCalcOptions(QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("0"));
    mdlMain::SetRollback(booking, QStringLiteral("upd"));
    mdlMain::Rollback();
    EXPECT_EQ(calcOptions(), QStringLiteral("45.5/0/-1/0"));
    EXPECT_EQ(mdlMain::dgCalcProjectPrice, 0);
    EXPECT_TRUE(mdlMain::bgCalculatedValues);
}

// An ordinary change carries no calculation options: undoing and redoing it keeps those that
// the project has.
TEST_F(RollbackStep, AnOrdinaryStepLeavesTheCalculationOptions) {
    setCalcOptions(QStringLiteral("30"), QStringLiteral("-1"), QStringLiteral("0"),
                   QStringLiteral("0"));
    mdlMain::SetRollback(booking, QStringLiteral("upd"));
    setAmount(20);
    mdlMain::Rollback();
    EXPECT_EQ(amount(), 10);
    EXPECT_EQ(calcOptions(), QStringLiteral("30/-1/0/0"));
    mdlMain::Rollback();
    EXPECT_EQ(amount(), 20);
    EXPECT_EQ(calcOptions(), QStringLiteral("30/-1/0/0"));
}

// The options set aside by an undone calculation belong to that step and its project: they never
// land in another project, neither by a redo while another project is active nor by the undo of
// a later step.
TEST_F(RollbackStep, SavedOptionsStayWithTheirStepAndProject) {
    CProjects().AddNewProject(QStringLiteral("Intern"));
    const double other = CProjects().GetProjectKey(QStringLiteral("Intern"));
    setCalcOptionsOf(other, QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"));
    mdlMain::SetRollback(booking, QStringLiteral("upd"));
    setAmount(45.5);
    setCalcOptions(QStringLiteral("45,5"), QStringLiteral("-1"), QStringLiteral("0"),
                   QStringLiteral("-1"));
    mdlMain::bgCalculatedValues = true;
    mdlMain::Rollback();
    ASSERT_EQ(calcOptions(), QStringLiteral("0/0/0/0"));

    // Only the active project changes; the step still belongs to Kunde, so the redo must write to
    // Kunde's options and leave Intern at 20/0/0/0.
    mdlMain::sgActiveProject = QStringLiteral("Intern");
    mdlMain::Rollback(); // the redo
    EXPECT_EQ(calcOptions(), QStringLiteral("45.5/-1/0/-1"));
    EXPECT_EQ(calcOptionsOf(other), QStringLiteral("20/0/0/0"));

    mdlMain::bgCalculatedValues = true;
    mdlMain::Rollback(); // undone again, then a step of the other project
    CProjects().AddInProgramLog(QStringLiteral("Intern"), 0, QStringLiteral("Notiz"),
                                QStringLiteral("15.12.2007"), QStringLiteral("09:00:00 Uhr"), {},
                                {}, 0, true, false);
    const double note =
        db().scalar(QStringLiteral("SELECT MAX(TKey) FROM T_SysActionLog")).toDouble();
    // This newer step replaces the undone calculation. Its undo must not use the options still set
    // aside for Kunde, neither for Intern nor for Kunde itself.
    mdlMain::SetRollback(note, QStringLiteral("ins"));
    mdlMain::Rollback();
    EXPECT_EQ(calcOptionsOf(other), QStringLiteral("20/0/0/0"));
    EXPECT_EQ(calcOptions(), QStringLiteral("0/0/0/0"));
}

// If the recorded deletion were still pending, Rollback would have a booking to put back. The
// count of 0 and the unchanged flag show that it does nothing.
TEST_F(RollbackStep, AClearedStepChangesNothing) {
    mdlMain::SetRollback(booking, QStringLiteral("del"));
    mdlMain::SetRollback(0, QStringLiteral("cle"));
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    mdlMain::bgCalculatedValues = true;
    mdlMain::Rollback();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toInt(), 0);
    EXPECT_TRUE(mdlMain::bgCalculatedValues);
}

} // namespace
