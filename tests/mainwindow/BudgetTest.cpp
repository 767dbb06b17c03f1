/*
 * Checks the share of a budget that bookings use up, the two alerts tied to it, and the dialog
 * that edits the budget. A test stores a budget in the project table, runs the calculation
 * directly or by filling the main list, then reads the percent label, the bar and the dialogs met
 * so far. Which alerts may still show depends on global flags in mdlMain that outlive a
 * calculation, so the fixture resets them before a test and the order of amounts within a test
 * matters. The dialog tests work on the active project and read the result back from the database.
 */
#include "calc/CalcFixture.h"
#include "calc/frmBud.h"
#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_start.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/mdlMain_totals.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using mdlKernelExtensionsDesktop::CalculateBudgetInProjectWindow;

const QString kWarning = "Achtung: Das Budget für dieses Projekt wird bald überschritten sein!";
const QString kReached = "Das Budget wurde bei diesem Projekt erreicht!";

class Budget : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        // A set bgAlertOnBudget keeps the reached message from showing again, so a flag left over
        // from an earlier test would swallow the alert the next one expects.
        mdlMain::bgAlertOnBudget = mdlMain::bgAlertBeforeBudgetEnds = false;
        mdlMain::bgExportComplete = false;
        // No budget used here is -1, so a 0 or 1000 found later was written after this point and
        // is not a leftover.
        mdlMain::dgBudget = -1;
        frmMainMenu::instance();
    }
    void TearDown() override {
        mdlMain::bgExportComplete = false;
        // Asking exists() first avoids creating a window just to delete it. The window goes before
        // the base fixture takes down what it set up.
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        CalcFixture::TearDown();
    }
    void setBudget(const QString& name, double budget, bool alert) {
        CProjects().UpdateBudget(name, budget, alert);
    }
    // "label bar messages-so-far"
    QString shown() {
        // The message count runs on through the whole test, so an alert that wrongly shows twice
        // changes the last figure. The bar is 100 wide when full: 95 % gives 95, and 250 % still
        // gives 100.
        const frmMainMenu& w = frmMainMenu::instance();
        return QStringLiteral("%1|%2|%3")
            .arg(w.lblPercent->text())
            .arg(w.recProgressActual->width())
            .arg(answers->count());
    }
    // Reads the column itself, so a test sees what was saved and not what a window displays.
    double storedBudget() {
        return db().scalar("SELECT dBudget FROM T_SysProjects WHERE sProject = 'Kunde'").toDouble();
    }
    bool storedAlert() {
        return db()
            .scalar("SELECT bAlertOnBudget FROM T_SysProjects WHERE sProject = 'Kunde'")
            .toBool();
    }
};

// The share is cut off, not rounded: 899.99 of 1000 is 89.999 % and shows 89 without a warning,
// while 900 shows 90 and warns. 950 adds no second warning, 1000 brings the other message, and
// 2500 stays silent. A negative amount counts as 0 %.
TEST_F(Budget, EachAlertShowsOnceAsTheViewsAmountGrows) {
    setBudget("Kunde", 1000, true);
    const std::pair<double, const char*> series[] = {
        {899.99, "89% vom Budget|89|0"}, {900, "90% vom Budget|90|1"},
        {950, "95% vom Budget|95|1"},    {1000, "100% vom Budget|100|2"},
        {2500, "250% vom Budget|100|2"}, {-50, "0% vom Budget|0|2"},
    };
    // The flags are deliberately not reset between amounts; the expected counts hold just for this
    // order.
    for (const auto& [amount, expected] : series) {
        CalculateBudgetInProjectWindow("", amount);
        EXPECT_EQ(shown(), expected) << amount;
    }
    // Stops here on a wrong count, because the next lines index both answers.
    ASSERT_EQ(answers->count(), 2);
    EXPECT_TRUE(answers->shown()[0].texts.join("").contains(kWarning));
    EXPECT_TRUE(answers->shown()[1].texts.join("").contains(kReached));
    EXPECT_EQ(mdlMain::dgBudget, 1000);
    EXPECT_TRUE(mdlMain::bgAlertOnBudget);
}

// The main list filled over bookings worth the amount: the share and the alert the user meets.
TEST_F(Budget, AnAmountThatReachesNinetyOrAHundredPerCentShowsItAndAlertsThen) {
    const QString kSetReached = "Das Budget wurde bei dieser Projektgruppe erreicht!";
    const double a = addProject("A");
    const double b = addProject("B");
    // The two calls take their arguments in opposite order: set then member here, member then set
    // below.
    CProjectSets().AddNewProjectSet("Gruppe", "A");
    CProjectSets().AddNewProjectInSet("B", "Gruppe");
    setBudget("A", 60, true);
    // B's alert is off, yet the set must still alert because A's is on.
    setBudget("B", 50, false);
    // An empty set means the project "Kunde". For a set the budget field is ignored, and an empty
    // message means that no dialog may appear.
    struct Case {
        const char* set;
        double budget;
        QList<double> bookings;
        const char* shown;
        QString message;
    };
    // The amounts sit on either side of a limit: 98.99 of 110 is 89.99 % and shows 89, 99 of 110
    // is exactly 90 %, and 1234.55 of 1234.56 shows 99 and merely warns.
    const Case cases[] = {
        {"", 110, {110}, "100% vom Budget|100", kReached},
        {"", 110, {99}, "90% vom Budget|90", kWarning},
        {"", 110, {98.99}, "89% vom Budget|89", ""},
        {"", 110, {55, 55}, "100% vom Budget|100", kReached},
        {"", 0.3, {0.27}, "90% vom Budget|90", kWarning},
        {"", 1234.56, {1234.56}, "100% vom Budget|100", kReached},
        {"", 1234.56, {1234.55}, "99% vom Budget|99", kWarning},
        // The share is counted on, far beyond what an int holds.
        {"", 0.01, {999999999.99, 999999999.99}, "19999999999800% vom Budget|100", kReached},
        // A set's budget is its members' 60,00 and 50,00.
        {"Gruppe", 0, {60, 50}, "100% vom Budget|100", kSetReached},
        {"Gruppe", 0, {50, 49}, "90% vom Budget|90", kWarning},
    };
    for (const Case& c : cases) {
        const bool isSet = QString(c.set) == "Gruppe";
        double booked = 0;
        for (double amount : c.bookings)
            booked += amount;
        SCOPED_TRACE(QStringLiteral("%1 of %2")
                         .arg(booked)
                         .arg(isSet ? QString(c.set) : QString::number(c.budget))
                         .toStdString());
        // Cases share one database and one window, so old bookings and raised flags must go, or
        // they would add to this case's sum or mute its alert.
        db().execute("DELETE FROM T_SysActionLog");
        mdlMain::bgAlertOnBudget = mdlMain::bgAlertBeforeBudgetEnds = false;
        // Answers pile up over the cases; those from this index on belong to the current one.
        const int before = answers->count();
        if (!isSet)
            setBudget("Kunde", c.budget, true);
        // In a set the first booking goes to A and the rest to B, so 60 and 50 add up to 110
        // across both members.
        for (int i = 0; i < c.bookings.size(); ++i)
            program("02.06.2025", "09:00:00", "10:00:00", "01:00:00", c.bookings[i],
                    isSet ? (i == 0 ? a : b) : project);
        // With a set in view no project is active, so exactly one of the two names is filled.
        mdlMain::sgActiveProject = isSet ? QString() : QStringLiteral("Kunde");
        mdlMain::sgActiveProjectSet = c.set;
        // No amount is passed in here: the share has to come from the bookings stored above.
        frmMainMenu::instance().FillLog(true, "", "", "");
        const frmMainMenu& w = frmMainMenu::instance();
        const QString shown =
            QStringLiteral("%1|%2").arg(w.lblPercent->text()).arg(w.recProgressActual->width());
        EXPECT_EQ(shown.toStdString(), c.shown);
        QStringList met;
        for (int i = before; i < answers->count(); ++i)
            met << answers->shown()[i].texts.join(' ');
        // A jump straight to 100 % must bring the reached message alone, without the warning as a
        // second dialog.
        EXPECT_EQ(met.size(), c.message.isEmpty() ? 0 : 1) << met.join('|').toStdString();
        if (!met.isEmpty()) {
            EXPECT_TRUE(met[0].contains(c.message)) << met[0].toStdString();
        }
    }
}

// Every whole-euro budget up to 10.000,00: exactly 90 % and exactly 100 % of it show as such.
TEST_F(Budget, EveryWholeEuroBudgetShowsNinetyAndAHundredPerCentWhenReached) {
    // Failures are gathered and the first five reported, since 20,000 separate checks could flood
    // the log.
    QStringList wrong;
    for (int euros = 1; euros <= 10000; ++euros) {
        // The alert is off so that no dialog opens during the loop.
        setBudget("Kunde", euros, false);
        for (const int percent : {90, 100}) {
            // The integer product comes first and is at most 1,000,000; dividing by 100.0 then
            // keeps the cents, as in 333 * 90 / 100.0 = 299.7.
            CalculateBudgetInProjectWindow("", euros * percent / 100.0);
            const QString shown = frmMainMenu::instance().lblPercent->text();
            if (shown != QStringLiteral("%1% vom Budget").arg(percent))
                wrong << QStringLiteral("%1 of %2: %3").arg(percent).arg(euros).arg(shown);
        }
    }
    EXPECT_EQ(wrong.size(), 0) << wrong.mid(0, 5).join("; ").toStdString();
}

TEST_F(Budget, WithoutBudgetNothingIsUsedAndNothingShows) {
    CalculateBudgetInProjectWindow("", 5000);
    EXPECT_EQ(shown(), "0% vom Budget|0|0");
    EXPECT_EQ(mdlMain::dgBudget, 0);
}

// Reaching the budget raises the flag even when no message is due. Saving in the dialog clears it,
// which is why the same amount alerts afterwards.
TEST_F(Budget, WithTheAlertOffTheRowIsMarkedSilentlyUntilABudgetIsSaved) {
    setBudget("Kunde", 1000, false);
    CalculateBudgetInProjectWindow("", 1000);
    EXPECT_EQ(shown(), "100% vom Budget|100|0");
    EXPECT_TRUE(mdlMain::bgAlertOnBudget);
    frmBud& w = frmBud::instance();
    w.show();
    w.chkAlertOnBudget->setChecked(true);
    // A successful save closes the window, so w must not be used after this click.
    w.cmdBudgetOk->click();
    EXPECT_FALSE(frmBud::exists());
    EXPECT_FALSE(mdlMain::bgAlertOnBudget);
    CalculateBudgetInProjectWindow("", 1000);
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(kReached));
}

TEST_F(Budget, ASetSumsItsMembersAndAlertsWhenAnyMemberDoes) {
    addProject("A");
    addProject("B");
    CProjectSets().AddNewProjectSet("Gruppe", "A");
    CProjectSets().AddNewProjectInSet("B", "Gruppe");
    // A set without real members has a budget of 0, so it shows 0 % and adds no message, whatever
    // the amount.
    CProjectSets().AddNewProjectSet("Leer", CProjectSets::kEmptyMember);
    setBudget("A", 600, true);
    setBudget("B", 400, false);
    mdlMain::sgActiveProject.clear();
    CalculateBudgetInProjectWindow("Gruppe", 1000);
    EXPECT_EQ(shown(), "100% vom Budget|100|1");
    EXPECT_TRUE(answers->allText().contains("Das Budget wurde bei dieser Projektgruppe erreicht!"));
    EXPECT_EQ(mdlMain::dgBudget, 1000);
    CalculateBudgetInProjectWindow("Leer", 1000);
    EXPECT_EQ(shown(), "0% vom Budget|0|1");
}

// 95 and 100 of 100 would bring one message each; during a full export the bar moves on but both
// stay away.
TEST_F(Budget, NoMessageWhileAllProjectsAreExported) {
    setBudget("Kunde", 100, true);
    mdlMain::bgExportComplete = true;
    CalculateBudgetInProjectWindow("", 95);
    CalculateBudgetInProjectWindow("", 100);
    EXPECT_EQ(shown(), "100% vom Budget|100|0");
}

TEST_F(Budget, TheWindowShowsAndStoresTheBudget) {
    setBudget("Kunde", 5, true);
    frmBud& w = frmBud::instance();
    w.show();
    EXPECT_EQ(w.txtBudget->text(), "5,00");
    EXPECT_EQ(w.txtBudget->selectedText(), "5,00");
    EXPECT_TRUE(w.chkAlertOnBudget->isChecked());
    EXPECT_EQ(w.txtBudget->maxLength(), 20);
    // Dot and comma both serve as the decimal sign, and with both present the dot groups
    // thousands. Zero and negative budgets are accepted.
    const std::pair<const char*, double> typed[] = {
        {"7.50", 7.5}, {"7,50", 7.5}, {"1.234,56", 1234.56}, {"0", 0}, {"-5", -5}};
    for (const auto& [text, budget] : typed) {
        // The previous save closed the window, so it is fetched anew in each round.
        frmBud& window = frmBud::instance();
        window.txtBudget->setText(text);
        window.cmdBudgetOk->click();
        EXPECT_EQ(storedBudget(), budget) << text;
    }
    EXPECT_EQ(frmBud::instance().txtBudget->text(), "-5,00");
}

TEST_F(Budget, ABudgetThatIsNoNumberIsRefused) {
    setBudget("Kunde", 5, true);
    // Blanks inside a number, a currency sign and a second decimal dot are refused, as is an empty
    // field. A refusal leaves the window open and the stored 5 untouched.
    for (const char* text : {"", "abc", "1 000", "12 €", "7.50.1"}) {
        frmBud& w = frmBud::instance();
        w.txtBudget->setText(text);
        w.cmdBudgetOk->click();
        EXPECT_TRUE(frmBud::exists()) << text;
        EXPECT_EQ(storedBudget(), 5) << text;
    }
    EXPECT_EQ(answers->count(), 5);
    EXPECT_TRUE(answers->allText().contains("Sie haben kein sinnvolles Budget angegeben!"));
}

TEST_F(Budget, ABudgetBeyondTheLargestAmountIsRefusedWithTheLimit) {
    setBudget("Kunde", 5, true);
    frmBud::instance().show();
    // The limit applies to the size in both directions; 999.999.999,99 is the largest budget
    // accepted, as the end of the test shows.
    for (const char* text : {"99999999999999999999", "1.000.000.000", "-1000000000"}) {
        frmBud& w = frmBud::instance();
        const int before = answers->count();
        // Typed keys replace selected text; without this they would be added to the entry refused
        // before.
        w.txtBudget->selectAll();
        QTest::keyClicks(w.txtBudget, text);
        QTest::keyClick(w.txtBudget, Qt::Key_Return);
        EXPECT_TRUE(frmBud::exists()) << text;
        EXPECT_EQ(storedBudget(), 5) << text;
        ASSERT_EQ(answers->count(), before + 1) << text;
        EXPECT_TRUE(
            answers->shown()[before].texts.join(' ').contains(mdlMain::LargestAmountMessage()))
            << text;
    }
    frmBud& w = frmBud::instance();
    w.txtBudget->selectAll();
    QTest::keyClicks(w.txtBudget, "999.999.999,99");
    QTest::keyClick(w.txtBudget, Qt::Key_Return);
    EXPECT_EQ(storedBudget(), 999999999.99);
    EXPECT_FALSE(frmBud::exists());
}

TEST_F(Budget, HiddenAmountsKeepTheBudgetUnlessANumberIsTyped) {
    setBudget("Kunde", 5, false);
    // With this option on, the field shows "x.xx" in place of the amount. Saving that text
    // unchanged keeps the budget but still stores the check box.
    mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
    frmBud& w = frmBud::instance();
    EXPECT_EQ(w.txtBudget->text(), "x.xx");
    w.chkAlertOnBudget->setChecked(true);
    w.cmdBudgetOk->click();
    EXPECT_EQ(storedBudget(), 5);
    EXPECT_TRUE(storedAlert());
    frmBud::instance().txtBudget->setText("8");
    frmBud::instance().cmdBudgetOk->click();
    EXPECT_EQ(storedBudget(), 8);
    // Neither the mask nor a number, so it is refused with the test's one message.
    frmBud::instance().txtBudget->setText("x.xy");
    frmBud::instance().cmdBudgetOk->click();
    EXPECT_EQ(answers->count(), 1);
}

TEST_F(Budget, OkRefusesWhenASetBecameActiveAndCancelStoresNothing) {
    setBudget("Kunde", 5, false);
    // Raised by hand to show that Cancel leaves the flag alone, whereas a save would clear it.
    mdlMain::bgAlertOnBudget = true;
    frmBud& w = frmBud::instance();
    w.txtBudget->setText("9");
    w.cmdBudgetBreak->click();
    EXPECT_EQ(storedBudget(), 5);
    EXPECT_TRUE(mdlMain::bgAlertOnBudget);
    frmBud& again = frmBud::instance();
    again.txtBudget->setText("9");
    // The selection changes while the dialog is open, so OK has to check it at the click and not
    // rely on what was active at opening.
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    again.cmdBudgetOk->click();
    EXPECT_TRUE(frmBud::exists());
    EXPECT_TRUE(
        answers->allText().contains("In einer Projektgruppe kann kein Budget hinterlegt werden!"));
    EXPECT_EQ(storedBudget(), 5);
}

} // namespace
