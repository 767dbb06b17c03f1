/*
 * Checks the captions of the statistics window in two layers. The first tests fill an Inputs value
 * by hand and compare the German strings that StatisticsFigures::compute returns, so rates, VAT,
 * budget and masking are tested without a database. Each starts from the same worked project and
 * changes only the fields its case is about. The window tests then run frmInfo on the sample
 * database, where project, currency and options are set before the labels are read.
 */
#include "projects/ProjectsFixture.h"

#include "common/MenuItems.h"
#include "common/mdlMain_display.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/mdlMain_totals.h"
#include "projects/StatisticsFigures.h"
#include "projects/frmInfo.h"
#include "projects/mdlMain_projects.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>

namespace {

using StatisticsFigures::Captions;
using StatisticsFigures::Inputs;

// The worked project: A 450, 9 hours on 3 days, budget 1000, VAT 19 %, general rate 40, 45 % used.
Inputs workedProject() {
    Inputs in;
    in.amount = 450;
    in.seconds = 9 * 3600;
    in.days = 3;
    in.budget = 1000;
    in.taxRate = 19;
    // Both fields are 19 % of 450: the amount is booked without VAT, so the whole VAT comes on
    // top. With VAT included, vatOnTop would be 0 and only vat would hold a value.
    in.vat = in.vatOnTop = 85.5;
    in.projectPrice = 40;
    // A percentage, not a fraction: 450 of 1000 is 45, which leaves the 55 % of the rest budget.
    // Cases that change the amount and check that share set this field too.
    in.usedShare = 45;
    in.currency = "€";
    return in;
}

// What the report start reads back: the caption less the currency and the label's prefixes.
QString readBack(const QString& caption, const QString& setPrefix, const QString& projectPrefix) {
    // The caption must contain the currency sign, because its position is used without a check.
    // Only the first one is cut.
    QString text = caption;
    text.remove(text.indexOf("€"), 1);
    // Both wordings are tried, but a caption carries only one of them, hence the check for a
    // position below zero.
    for (const QString& prefix : {setPrefix, projectPrefix}) {
        const qsizetype at = text.indexOf(prefix);
        if (at >= 0)
            text.remove(at, prefix.size());
    }
    return text;
}

TEST(StatisticsFigures, TheWorkedProject) {
    const Captions c = StatisticsFigures::compute(workedProject());
    EXPECT_EQ(c.priceAtHour, "Allgemeiner Stundensatz im aktuellem Projekt: €40,00");
    EXPECT_EQ(c.amountPerDay, "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €150,00");
    EXPECT_EQ(c.priceAtHourUST, "Realer Stundensatz inkl. Mehrwertsteuer im Projekt: €59,50");
    EXPECT_EQ(c.priceAtHourReal, "Realer Stundensatz exkl. Mehrwertsteuer im Projekt: €50,00");
    EXPECT_EQ(c.timePerDay, "Durchschnittliche Arbeitszeit pro Tag im Projekt: 03:00:00");
    EXPECT_EQ(c.restTimeBudget, "Restzeit im Projekt: 11:00:00");
    EXPECT_EQ(c.budget, "Budget im Projekt: €1.000,00 100 %");
    EXPECT_EQ(c.restBudget, "Restbudget im Projekt: €550,00 55 %");

    // Leaves "550,00 55 %": the part before the first space is the amount, the part after it is
    // the share, from which the percent sign and the space before it still have to go. A caption
    // with another order or spacing would break this reading.
    const QString rest =
        readBack(c.restBudget, "Restbudget in der Projektgruppe: ", "Restbudget im Projekt: ");
    EXPECT_EQ(rest.section(' ', 0, 0), "550,00");
    EXPECT_EQ(rest.section(' ', 1).remove(rest.section(' ', 1).indexOf('%'), 1).trimmed(), "55");
    EXPECT_EQ(readBack(c.priceAtHourReal,
                       "Realer Stundensatz exkl. Mehrwertsteuer in der "
                       "Projektgruppe: ",
                       "Realer Stundensatz exkl. Mehrwertsteuer im Projekt: "),
              "50,00");
    EXPECT_EQ(readBack(c.budget, "Budget in der Projektgruppe: ", "Budget im Projekt: ")
                  .section(' ', 0, 0),
              "1.000,00");
}

TEST(StatisticsFigures, TheFormsDoNotFollowTheUsersLocale) {
    // A default-constructed QLocale copies the current default, so it can be put back later. This
    // happens before the expectation, so the following tests don't run with the American locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Captions c = StatisticsFigures::compute(workedProject());
    QLocale::setDefault(before);
    // With the American separators the amount would read 1,000.00.
    EXPECT_EQ(c.budget, "Budget im Projekt: €1.000,00 100 %");
}

// Each row changes a fresh copy of the worked project and names the captions it looks at. What a
// row doesn't change keeps its worked value, for example the budget of 1000 where the amount rises
// to 1200.
TEST(StatisticsFigures, EdgeCasesOfRatesTimesAndBudget) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
        // Returns one caption or several joined by " | ", so that one expected string can cover
        // figures that depend on each other.
        std::function<QString(const Captions&)> caption;
        QString expected;
    };
    // Some of the sums: 36001 s / 4 days is 9000.25 s, shown as 02:30:00. With neither amount nor
    // time the general rate stands in, 40 net and 40 * 1.19 = 47.60 gross. An amount of 0.001 in 9
    // hours gives a rate shown as 0,00 and no rest time. A budget of 1075 leaves 625, at 50 an
    // hour 12.5 hours. An overdrawn budget stops at zero and doesn't turn negative.
    const QList<Case> cases = {
        {"fraction of the time per day dropped",
         [](Inputs& in) { in.seconds = 36001, in.days = 4; },
         [](const Captions& c) { return c.timePerDay; },
         "Durchschnittliche Arbeitszeit pro Tag im Projekt: 02:30:00"},
        {"empty project view shows the general rate, with VAT where it says so",
         [](Inputs& in) { in.amount = 0, in.seconds = 0; },
         [](const Captions& c) { return c.priceAtHourUST + " | " + c.priceAtHourReal; },
         "Realer Stundensatz inkl. Mehrwertsteuer im Projekt: €47,60 | Realer Stundensatz exkl. "
         "Mehrwertsteuer im Projekt: €40,00"},
        {"zero amount: no sign", [](Inputs& in) { in.amount = 0; },
         [](const Captions& c) { return c.amountPerDay; },
         "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €0,00"},
        {"negative amount carries its sign", [](Inputs& in) { in.amount = -15; },
         [](const Captions& c) { return c.amountPerDay; },
         "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €-5,00"},
        {"no budget", [](Inputs& in) { in.budget = 0; },
         [](const Captions& c) {
             // Without a budget the budget itself still shows 100 %, while the rest shows 0 %
             // although usedShare is 45.
             return c.budget + " | " + c.restBudget + " | " + c.restTimeBudget;
         },
         "Budget im Projekt: €0,00 100 % | Restbudget im Projekt: €0,00 0 % | Restzeit im Projekt: "
         "00:00:00"},
        {"budget exceeded", [](Inputs& in) { in.amount = 1200, in.usedShare = 120; },
         [](const Captions& c) { return c.restBudget + " | " + c.restTimeBudget; },
         "Restbudget im Projekt: €0,00 0 % | Restzeit im Projekt: 00:00:00"},
        {"budget used exactly", [](Inputs& in) { in.amount = 1000, in.usedShare = 100; },
         [](const Captions& c) { return c.restBudget + " | " + c.restTimeBudget; },
         "Restbudget im Projekt: €0,00 0 % | Restzeit im Projekt: 00:00:00"},
        {"costs only: no time", [](Inputs& in) { in.seconds = 0; },
         [](const Captions& c) { return c.amountPerDay + " | " + c.timePerDay; },
         "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €150,00 | Durchschnittliche "
         "Arbeitszeit pro Tag im Projekt: 00:00:00"},
        // Guards: no division by zero.
        {"no days with an amount", [](Inputs& in) { in.days = 0; },
         [](const Captions& c) { return c.amountPerDay + " | " + c.timePerDay; },
         "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €0,00 | Durchschnittliche "
         "Arbeitszeit pro Tag im Projekt: 00:00:00"},
        {"a rate of zero leaves no rest time", [](Inputs& in) { in.amount = 0.001; },
         [](const Captions& c) { return c.priceAtHourReal + " | " + c.restTimeBudget; },
         "Realer Stundensatz exkl. Mehrwertsteuer im Projekt: €0,00 | Restzeit im Projekt: "
         "00:00:00"},
        {"rest time of half hours", [](Inputs& in) { in.budget = 1075; },
         [](const Captions& c) { return c.restTimeBudget; }, "Restzeit im Projekt: 12:30:00"},
    };
    for (const Case& c : cases) {
        // Built anew in each round, so no change carries over into the next case.
        Inputs in = workedProject();
        c.change(in);
        EXPECT_EQ(c.caption(StatisticsFigures::compute(in)), c.expected) << c.name;
    }
}

// Where amounts include their VAT, the net rate and the net average a day leave it out and the
// gross rate adds none; a set adds only the VAT of its members that book without it.
TEST(StatisticsFigures, IncludedVatCountsOnceInTheRealRates) {
    // The expected values fit net = amount + vatOnTop - vat and gross = amount + vatOnTop. For the
    // set that is 2070 + 190 - 260 = 2000 net and 2260 gross, in 20 hours 100 and 113, and 2000 /
    // 3 days = 666.67. Without time the general rate of 40 counts as gross when VAT is included,
    // so the net rate is 40 / 1.19 = 33.61.
    struct Case {
        const char* name;
        bool isSet, included;
        // vat is the whole VAT, vatOnTop only the part the amount doesn't contain yet. In the set
        // they differ: 70 + 190 = 260 against 190.
        double amount, vat, vatOnTop;
        int hours;
        QString gross, net, averageNet;
    };
    // Three days each.
    const Case cases[] = {
        {"7 % included", false, true, 1070, 70, 0, 10, "€107,00", "€100,00", "€333,33"},
        {"19 % on top", false, false, 1000, 190, 190, 10, "€119,00", "€100,00", "€333,33"},
        {"set of 7 % included and 19 % on top", true, false, 2070, 260, 190, 20, "€113,00",
         "€100,00", "€666,67"},
        {"included, no time: the general rate holds the VAT", false, true, 0, 0, 0, 0, "€40,00",
         "€33,61", "€0,00"},
    };
    for (const Case& c : cases) {
        Inputs in = workedProject();
        in.isSet = c.isSet;
        // False for the mixed set as well: there the split between vat and vatOnTop tells how much
        // VAT the amount already holds.
        in.vatIncluded = c.included;
        in.amount = c.amount;
        in.vat = c.vat;
        in.vatOnTop = c.vatOnTop;
        in.seconds = c.hours * 3600;
        const Captions captions = StatisticsFigures::compute(in);
        // Compares only the end from the colon on, so the same check serves the wordings of
        // project and set.
        EXPECT_TRUE(captions.priceAtHourUST.endsWith(": " + c.gross)) << c.name;
        EXPECT_TRUE(captions.priceAtHourReal.endsWith(": " + c.net)) << c.name;
        EXPECT_TRUE(captions.amountPerDay.endsWith(": " + c.averageNet)) << c.name;
    }
}

TEST(StatisticsFigures, ASetHasNoGeneralRateAndItsOwnWording) {
    Inputs in = workedProject();
    in.isSet = true;
    Captions c = StatisticsFigures::compute(in);
    // A sentence takes the place of the figure, although projectPrice is still 40 in the input.
    EXPECT_EQ(c.priceAtHour, "Bei einer Projektgruppe gibt es keinen allgemeinen Stundensatz!");
    EXPECT_EQ(c.priceAtHourUST,
              "Realer Stundensatz inkl. Mehrwertsteuer in der Projektgruppe: €59,50");
    EXPECT_EQ(c.amountPerDay,
              "Durchschnittlicher Umsatz (netto) pro Tag in der Projektgruppe: €150,00");
    EXPECT_EQ(c.restBudget, "Restbudget in der Projektgruppe: €550,00 55 %");

    // A project without amount and time would fall back on its general rate of 40. A set has none,
    // so its real rate becomes 0,00.
    in.amount = 0;
    in.seconds = 0;
    c = StatisticsFigures::compute(in);
    // With a zero amount this caption says "in Projektgruppe", without the "der" of the filled one
    // above. Code that cuts off a prefix has to know both forms.
    EXPECT_EQ(c.amountPerDay, "Durchschnittlicher Umsatz (netto) pro Tag in Projektgruppe: €0,00");
    EXPECT_EQ(c.priceAtHourReal,
              "Realer Stundensatz exkl. Mehrwertsteuer in der Projektgruppe: €0,00");
    // The budget of 1000 is still there, but a rate of zero gives no hours to divide it into.
    EXPECT_EQ(c.restTimeBudget, "Restzeit in der Projektgruppe: 00:00:00");
}

TEST(StatisticsFigures, MaskedFiguresHideAmountsButNotCounts) {
    Inputs in = workedProject();
    // Amounts, shares and times turn into x patterns that keep the currency sign and the layout.
    // Plain counts stay readable and have no thousands separator, as 1234 shows.
    in.masked = true;
    in.recordsInDB = 1234;
    in.days = 3;
    const Captions c = StatisticsFigures::compute(in);
    EXPECT_EQ(c.priceAtHour, "Allgemeiner Stundensatz im aktuellem Projekt: €x.xx");
    EXPECT_EQ(c.budget, "Budget im Projekt: €x.xx x %");
    EXPECT_EQ(c.restBudget, "Restbudget im Projekt: €x.xx x %");
    EXPECT_EQ(c.timePerDay, "Durchschnittliche Arbeitszeit pro Tag im Projekt: xx:xx:xx");
    EXPECT_EQ(c.restTimeBudget, "Restzeit im Projekt: xx:xx:xx");
    EXPECT_EQ(c.recordsInDB, "Buchungen in der Datenbank: 1234");
    EXPECT_EQ(c.daysInProject, "Tage im aktuellem Aktionslog: 3");
    // The sentence for a set holds no figure, so masking leaves it as it is.
    in.isSet = true;
    EXPECT_EQ(StatisticsFigures::compute(in).priceAtHour,
              "Bei einer Projektgruppe gibt es keinen allgemeinen Stundensatz!");
}

// Adds nothing to the fixture, but gives the window tests a suite name of their own.
class StatisticsWindowTest : public ProjectsFixture {};

TEST_F(StatisticsWindowTest, TheWindowShowsTheCountsOfTheSampleAndTheActiveProject) {
    // Project and currency are set before the window is fetched, because the labels are compared
    // without another SetInfos().
    mdlMain::SetActiveProject("Kosten Mitarbeiter2", "");
    mdlMain::sgCurrency = "€";
    frmInfo& window = frmInfo::instance();
    EXPECT_EQ(window.windowTitle(), "Informationen");
    // Equal minimum and maximum sizes mean the user can't resize the window.
    EXPECT_EQ(window.minimumSize(), QSize(500, 353));
    EXPECT_EQ(window.maximumSize(), QSize(500, 353));
    // Most expected counts come from the tables themselves and follow the sample. The 6 project
    // sets and the key 8 of the active project are fixed, so a changed sample has to be matched
    // here.
    EXPECT_EQ(window.lblRecordsInDB->text(),
              "Buchungen in der Datenbank: " +
                  QString::number(scalarInt("SELECT COUNT(*) FROM T_SysActionLog")));
    EXPECT_EQ(window.lblProjectsInDB->text(),
              "Projekte in der Datenbank: " +
                  QString::number(scalarInt("SELECT COUNT(*) FROM T_SysProjects")));
    EXPECT_EQ(window.lblProjectSetsInDB->text(), "Projektgruppen in der Datenbank: 6");
    EXPECT_EQ(window.lblRecordsInProjects->text(),
              "Buchungen im aktuellem Projekt: " +
                  QString::number(scalarInt("SELECT COUNT(*) FROM T_SysActionLog WHERE "
                                            "dProjectKey = 8")));
}

TEST_F(StatisticsWindowTest, SilentModeMasksUnlessAPasswordIsSet) {
    mdlMain::SetActiveProject("DemoKV-HT", "");
    // -1 is the value for "on", as with the other switches among the options.
    mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
    mdlMain::sgCurrency = "€";
    frmInfo& window = frmInfo::instance();
    EXPECT_EQ(window.lblBudget->text(), "Budget im Projekt: €x.xx x %");
    mdlMain::SaveOption(0, "Password", "geheim", "Null", "Null");
    // Fills the labels again after the option has changed. With a password stored the figures
    // appear despite silent mode, here those of a project without a budget.
    window.SetInfos();
    EXPECT_EQ(window.lblBudget->text(), "Budget im Projekt: €0,00 100 %");
}

TEST_F(StatisticsWindowTest, ClosingClearsTheFensterMark) {
    QAction* mark = mnuWindows()->findChild<QAction*>("mnuInfo");
    // Checked by hand first, so that the unchecked state at the end can only come from closing the
    // window.
    mark->setChecked(true);
    frmInfo::instance().close();
    EXPECT_FALSE(mark->isChecked());
}

} // namespace
