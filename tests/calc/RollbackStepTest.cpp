#include "calc/mdlMain_undo.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "recording/mdlMain_recording.h"
#include "support/FreshDatabase.h"

namespace {

const QString N = QStringLiteral("Null");

// Undo and redo of the active project's last step, with its calculation options.
class RollbackStep : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        CProjects().AddNewProject(QStringLiteral("Kunde"));
        mdlMain::sgActiveProject = QStringLiteral("Kunde");
        key = CProjects().GetProjectKey(QStringLiteral("Kunde"));
        mdlMain::bgCalculatedValues = false;
        mdlMain::dgCalcProjectPrice = 0;
        mdlMain::bgCalcWithTimes = mdlMain::bgLinkedTimesSimple = false;
        mdlMain::bgLinkedTimesComplex = false;
        CProjects().AddInProgramLog(QStringLiteral("Kunde"), 0, QStringLiteral("Planung"),
                                    QStringLiteral("14.12.2007"), QStringLiteral("10:00:00 Uhr"),
                                    {}, {}, 0, true, false);
        setAmount(10);
    }

    void TearDown() override {
        mdlMain::sgActiveProject.clear();
        FreshDatabase::TearDown();
    }

    void setAmount(double amount) {
        CProjects().AddInProgramLog(QStringLiteral("Kunde"), 1, QStringLiteral("Planung"), {}, {},
                                    QStringLiteral("11:00:00 Uhr"), {}, amount, true, true);
    }

    double amount() {
        return db()
            .scalar(QStringLiteral("SELECT dAmount FROM T_SysActionLog WHERE TKey = 1"))
            .toDouble();
    }

    void setCalcOptions(const QString& price, const QString& withTimes, const QString& simple,
                        const QString& complex) {
        mdlMain::SaveOption(key, QStringLiteral("CalcProjectPrice"), N, N, price);
        mdlMain::SaveOption(key, QStringLiteral("CalcWithTimes"), N, withTimes, N);
        mdlMain::SaveOption(key, QStringLiteral("LinkedTimesSimple"), N, simple, N);
        mdlMain::SaveOption(key, QStringLiteral("LinkedTimesComplex"), N, complex, N);
    }

    // "price/withTimes/simple/complex" as stored.
    QString calcOptions() {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("CalcWithTimes")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("LinkedTimesSimple")))
            .arg(mdlMain::LoadOptionInteger(key, QStringLiteral("LinkedTimesComplex")));
    }

    double key = 0;
};

TEST_F(RollbackStep, UndoAndRedoOfACalculationSwapItsOptions) {
    mdlMain::SetRollback(1, QStringLiteral("upd"));
    setAmount(45.5);
    setCalcOptions(QStringLiteral("45,5"), QStringLiteral("-1"), QStringLiteral("0"),
                   QStringLiteral("-1"));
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

TEST_F(RollbackStep, UndoOfAResetBringsTheSavedOptionsBack) {
    mdlMain::dgCalcProjectPrice = 45.5;
    mdlMain::bgLinkedTimesSimple = true;
    setCalcOptions(QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("0"));
    mdlMain::SetRollback(1, QStringLiteral("upd"));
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
    mdlMain::SetRollback(1, QStringLiteral("upd"));
    setAmount(20);
    mdlMain::Rollback();
    EXPECT_EQ(amount(), 10);
    EXPECT_EQ(calcOptions(), QStringLiteral("30/-1/0/0"));
    mdlMain::Rollback();
    EXPECT_EQ(amount(), 20);
    EXPECT_EQ(calcOptions(), QStringLiteral("30/-1/0/0"));
}

TEST_F(RollbackStep, AClearedStepChangesNothing) {
    mdlMain::SetRollback(1, QStringLiteral("del"));
    mdlMain::SetRollback(0, QStringLiteral("cle"));
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    mdlMain::bgCalculatedValues = true;
    mdlMain::Rollback();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toInt(), 0);
    EXPECT_TRUE(mdlMain::bgCalculatedValues);
}

} // namespace
