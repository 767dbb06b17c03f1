#include "calc/CalcFixture.h"
#include "calc/frmCalculateActions.h"
#include "calc/mdlMain_undo.h"
#include "common/mdlMain_readamount.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "support/AmountCases.h"
#include "support/BerlinTime.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class CalculationWindow : public CalcFixture {
protected:
    frmCalculateActions& open() {
        frmCalculateActions& window = frmCalculateActions::instance();
        window.show();
        return window;
    }
    // "price/withTimes/simple/complex" as stored for the project.
    QString options(double key = 0) {
        key = key ? key : project;
        return QStringLiteral("%1/%2/%3/%4")
            .arg(mdlMain::LoadOptionDouble(key, "CalcProjectPrice"))
            .arg(mdlMain::LoadOptionInteger(key, "CalcWithTimes"))
            .arg(mdlMain::LoadOptionInteger(key, "LinkedTimesSimple"))
            .arg(mdlMain::LoadOptionInteger(key, "LinkedTimesComplex"));
    }
    void ok(const QString& rate) {
        frmCalculateActions& window = open();
        window.txtPrice->setText(rate);
        window.cmdOk->click();
    }
};

TEST_F(CalculationWindow, TheRateIsReadWithEitherDecimalMarkAndShownGerman) {
    const std::pair<const char*, const char*> cases[] = {
        {"12,5", "12,50"}, {"12.5", "12,50"},    {"1.234,5", "1.234,50"},
        {"0", "0,00"},     {" 12,50 ", "12,50"},
    };
    for (const auto& [typed, shown] : cases) {
        ok(typed);
        EXPECT_FALSE(frmCalculateActions::exists()) << typed;
        EXPECT_EQ(open().txtPrice->text(), shown) << typed;
        delete &frmCalculateActions::instance();
    }
    EXPECT_EQ(answers->count(), 0);
}

TEST_F(CalculationWindow, OpensCentredOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((open().frameGeometry().center() - area.center()).manhattanLength(), 1);
}

TEST_F(CalculationWindow, ANegativeRateIsRefusedAndNothingIsStored) {
    setOption("CalcProjectPrice", 30);
    const qint64 action = activity("30.05.2003", "09:00:00", "10:00:00");
    ok("-3");
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Sie haben keinen sinvollen Stundensatz angegeben"));
    ASSERT_TRUE(frmCalculateActions::exists());
    EXPECT_EQ(frmCalculateActions::instance().txtPrice->selectedText(), "-3");
    EXPECT_EQ(options(), "30/0/0/0");
    EXPECT_EQ(processed(action), "x");
}

// After a calculation at 80,00 a rate typed with the letter O, no rate, or one beyond the largest
// amount and confirmed with Return: refused with its message, the window and the typed text stay,
// the stored rate and every activity's amount are kept.
TEST_F(CalculationWindow, ARateThatIsNoNumberOrTooLargeIsRefusedAndNothingChanges) {
    const QString noRate = "Sie haben keinen sinvollen Stundensatz angegeben";
    QList<std::pair<QString, QString>> cases{{"8O,00", noRate},
                                             {"1000000000", mdlMain::LargestAmountMessage()}};
    for (const char* typed : AmountCases::kNoAmount)
        cases.append({typed, noRate});
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        TearDown();
        SetUp();
        program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 7);
        const qint64 action = activity("30.05.2003", "09:55:00", "10:00:00");
        ok("80");
        ASSERT_EQ(values(action), "09:00:00-10:00:00 01:00:00 80");
        frmCalculateActions& window = open();
        window.activateWindow();
        QTest::keyClick(window.txtPrice, Qt::Key_Delete);
        QTest::keyClicks(window.txtPrice, typed);
        QTest::keyClick(window.txtPrice, Qt::Key_Return);
        EXPECT_EQ(answers->allText().trimmed(), message);
        ASSERT_TRUE(frmCalculateActions::exists());
        EXPECT_EQ(window.txtPrice->text(), typed.left(window.txtPrice->maxLength()));
        EXPECT_EQ(options(), "80/0/0/0");
        EXPECT_EQ(values(action), "09:00:00-10:00:00 01:00:00 80");
    }
}

// A rate typed key by key with its thousands points, up to the largest amount, and confirmed with
// Return: the field holds all of it, the hour of program time is booked at that rate, and the
// window shows it again in the form of every amount.
TEST_F(CalculationWindow, ARateTypedWithThousandsPointsIsTakenWhole) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 7);
    const qint64 action = activity("30.05.2003", "09:55:00", "10:00:00");
    const std::tuple<QString, double, QString> cases[] = {
        {"2.345.678,90", 2345678.90, "2.345.678,90"},
        {"999.999.999,99", 999999999.99, "999.999.999,99"},
    };
    for (const auto& [typed, amount, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        frmCalculateActions& window = open();
        window.activateWindow();
        QTest::keyClick(window.txtPrice, Qt::Key_Delete);
        QTest::keyClicks(window.txtPrice, typed);
        EXPECT_EQ(window.txtPrice->text(), typed);
        QTest::keyClick(window.txtPrice, Qt::Key_Return);
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        EXPECT_EQ(
            db().scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?", {action}).toDouble(),
            amount);
        EXPECT_EQ(open().txtPrice->text(), shown);
        delete &frmCalculateActions::instance();
    }
}

TEST_F(CalculationWindow, AStoredRateOfMinusOneIsNotShown) {
    setOption("CalcProjectPrice", -1);
    EXPECT_EQ(open().txtPrice->text(), "0,00");
}

// The handlers also run when code changes a box, so at most one box is ever checked.
TEST_F(CalculationWindow, TheBoxesExcludeEachOther) {
    frmCalculateActions& w = open();
    w.chkLinkSimple->setChecked(true);
    w.chkLinkComplex->setChecked(true);
    EXPECT_FALSE(w.chkLinkSimple->isChecked());
    w.chkWithTimes->setChecked(true);
    EXPECT_FALSE(w.chkLinkComplex->isChecked());
    EXPECT_FALSE(w.fraLinkActions->isEnabled());
    w.chkWithTimes->setChecked(false);
    EXPECT_TRUE(w.fraLinkActions->isEnabled());
    setFlag("CalcWithTimes", true);
    w.Event_Activate();
    EXPECT_TRUE(w.chkWithTimes->isChecked());
    EXPECT_FALSE(w.fraLinkActions->isEnabled());
}

TEST_F(CalculationWindow, WithTimesRecalculatesTheWholeProjectFromStartToEnd) {
    program("30.05.2003", "09:00:00", "09:30:00", "00:30:00", 1);
    program("31.05.2003", "10:00:00", "10:30:00", "00:30:00", 1);
    program("31.05.2003", "11:00:00", "11:30:00", "00:30:00", 1);
    const qint64 action = activity("31.05.2003", "11:25:00", "11:30:00");
    mdlMain::sgFilterDate1 = "30.05.2003";
    frmCalculateActions& w = open();
    w.txtPrice->setText("60");
    w.chkWithTimes->setChecked(true);
    w.cmdOk->click();
    EXPECT_EQ(options(), "60/-1/0/0");
    EXPECT_EQ(values(action), "10:00:00-11:30:00 01:30:00 90");
}

// On the night the clock skips ahead, "Tätigkeiten beeinflussen" from start to end takes the time
// that passed, not the wall clock's difference: 01:59:00 to 03:01:30 is two and a half minutes.
TEST_F(CalculationWindow, WithTimesAcrossTheSkippedHourTakesTheTimeThatPassed) {
    const BerlinTime berlin;
    program("28.03.2027", "01:59:00", "03:01:30", "00:02:30", 1);
    const qint64 action = activity("28.03.2027", "03:01:00", "03:01:30");
    frmCalculateActions& w = open();
    w.txtPrice->setText("60");
    w.chkWithTimes->setChecked(true);
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(values(action), "01:59:00-03:01:30 00:02:30 2.5");
}

// An hour and a half at 999.999.999,00 an hour would cost beyond what a booking takes: the
// activity is held at the largest amount, with the program time in the project and in one of
// activities alone.
TEST_F(CalculationWindow, AnActivityPricedBeyondTheLargestAmountIsHeldAtIt) {
    program("30.05.2003", "09:00:00", "10:30:00", "01:30:00", 1);
    const qint64 withPrograms = activity("30.05.2003", "10:25:00", "10:30:00");
    const double alone = addProject("Allein");
    const qint64 activityAlone =
        activity("30.05.2003", "09:00:00", "10:30:00", "Planung", alone, "01:30:00");
    const auto amount = [this](qint64 key) {
        return db().scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?", {key}).toDouble();
    };
    for (const auto& [name, key] : {std::pair{"Kunde", withPrograms}, {"Allein", activityAlone}}) {
        SCOPED_TRACE(name);
        mdlMain::sgActiveProject = name;
        frmCalculateActions& w = open();
        w.txtPrice->setText("999999999");
        w.chkWithTimes->setChecked(key == withPrograms);
        w.cmdOk->click();
        EXPECT_EQ(amount(key), 999999999.99);
    }
}

TEST_F(CalculationWindow, LinkingRunsOnceUnderTheFilterAndIsNotKept) {
    const qint64 first = activity("30.05.2003", "09:00:00", "10:00:00", "Planung");
    const qint64 second = activity("30.05.2003", "10:30:00", "11:00:00", "Planung");
    const qint64 other = activity("31.05.2003", "10:30:00", "11:00:00", "Sonstiges");
    mdlMain::sgFilterValue = "Planung";
    frmCalculateActions& w = open();
    w.chkLinkSimple->setChecked(true);
    w.cmdOk->click();
    EXPECT_EQ(values(second), "10:00:00-11:00:00 01:00:00 0");
    // A project of activities only: each keeps the time it has.
    EXPECT_EQ(values(first), "09:00:00-10:00:00 00:00:00 0");
    EXPECT_EQ(processed(other), "x");
    EXPECT_EQ(options(), "0/0/0/0");
    EXPECT_FALSE(open().chkLinkSimple->isChecked());
}

// Calculate, undo, redo; then an unrelated step and its undo, also in another project, leave
// every project's options as they are.
TEST_F(CalculationWindow, OkIsOneUndoStepWithItsOptions) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 7);
    const qint64 action = activity("30.05.2003", "09:55:00", "10:00:00");
    ok("60");
    EXPECT_EQ(values(action), "09:00:00-10:00:00 01:00:00 60");
    // Undone, the project calculates nothing: the activity sums its programs again.
    mdlMain::Rollback();
    EXPECT_EQ(values(action), "09:00:00-10:00:00 01:00:00 7");
    EXPECT_EQ(options(), "0/0/0/0");
    mdlMain::Rollback();
    EXPECT_EQ(values(action), "09:00:00-10:00:00 01:00:00 60");
    EXPECT_EQ(options(), "60/0/0/0");

    const qint64 booking = program("31.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    mdlMain::SetRollback(booking, "upd");
    db().execute("UPDATE T_SysActionLog SET dAmount = 2 WHERE TKey = ?", {booking});
    mdlMain::Rollback();
    EXPECT_EQ(options(), "60/0/0/0");

    mdlMain::Rollback(); // redo of the unrelated step
    ok("45");
    mdlMain::Rollback(); // the calculation's options are set aside
    EXPECT_EQ(options(), "0/0/0/0");
    const double other = addProject("Andere");
    const qint64 theirs = program("31.05.2003", "09:00:00", "10:00:00", "01:00:00", 1, other);
    mdlMain::sgActiveProject = "Andere";
    mdlMain::SetRollback(theirs, "upd");
    mdlMain::Rollback();
    mdlMain::Rollback();
    EXPECT_EQ(options(other), "0/0/0/0");
    EXPECT_EQ(options(), "0/0/0/0");
}

// The step holds every activity of the project and nothing else; in a project without
// activities OK records no step, so the step before stays the one to undo, and that undo
// leaves the calculation options of both projects as they are.
TEST_F(CalculationWindow, TheStepHoldsTheProjectsActivitiesAndNoneMakesNoStep) {
    const qint64 first = activity("30.05.2003", "09:55:00", "10:00:00");
    const qint64 second = activity("31.05.2003", "09:25:00", "09:30:00");
    const double other = addProject("Andere");
    activity("30.05.2003", "09:55:00", "10:00:00", "Planung", other);
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 7);
    ok("60");
    const auto recorded = [&] {
        QStringList keys;
        for (fw::RecordSet rs = db().select("SELECT TKey FROM T_SysRollbackTable ORDER BY TKey");
             !rs.eof(); rs.moveNext())
            keys << rs.text("TKey");
        return keys;
    };
    EXPECT_EQ(recorded(), (QStringList{QString::number(first), QString::number(second)}));

    const qint64 booking = program("01.06.2003", "09:00:00", "10:00:00", "01:00:00", 1, other);
    mdlMain::SetRollback(booking, "upd");
    db().execute("UPDATE T_SysActionLog SET dAmount = 2 WHERE TKey = ?", {booking});
    setOption("CalcProjectPrice", 50, other);
    const double none = addProject("Ohne");
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 3, none);
    mdlMain::sgActiveProject = "Ohne";
    ok("60");
    EXPECT_EQ(recorded(), QStringList{QString::number(booking)});
    mdlMain::Rollback();
    EXPECT_EQ(
        db().scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?", {booking}).toDouble(), 1);
    EXPECT_EQ(options(other), "50/0/0/0");
    EXPECT_EQ(options(none), "60/0/0/0");
    mdlMain::Rollback(); // the redo of the other project's step
    EXPECT_EQ(options(other), "50/0/0/0");
    EXPECT_EQ(options(none), "60/0/0/0");
}

TEST_F(CalculationWindow, OkRefusesWhenASetBecameActive) {
    frmCalculateActions& w = open();
    w.txtPrice->setText("60");
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    w.cmdOk->click();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("In einer Projektgruppe ist dies nicht möglich!"));
    EXPECT_TRUE(frmCalculateActions::exists());
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "CalcProjectPrice"), 0);
}

} // namespace
