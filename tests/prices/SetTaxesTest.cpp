/*
 * Calls SetTaxes() for a project or a set and reads the result from the globals it leaves in
 * mdlMain. A run for a project sets the rate dgTaxes and leaves the set's figures alone; a run for
 * a set writes the list of its members' rates and the sum of their VAT, and puts the global rate
 * in dgTaxes. The globals outlive a run, so some tests fill them with other values first to see
 * them replaced or kept.
 */
#include "prices/PricesFixture.h"

#include "db/CProjectSets.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "log/LogTotals.h"
#include "prices/mdlMain_prices.h"

class SetTaxesTest : public PricesFixture {
protected:
    // Creates the projects in the order given, which the list of rates follows. The first member
    // founds the set and the others join it; an empty rate leaves a member without an option of
    // its own.
    void useSet(const QString& set, const QList<std::pair<QString, QString>>& membersAndRates) {
        for (const auto& [member, rate] : membersAndRates) {
            useProjects({member});
            if (!rate.isEmpty())
                setOption(member, "ProjectTaxes", "Null", rate);
            CProjectSets sets;
            if (sets.IsProjectSetAvailable(set))
                sets.AddNewProjectInSet(member, set);
            else
                sets.AddNewProjectSet(set, member);
        }
    }
};

TEST_F(SetTaxesTest, AProjectBillsItsOwnRateTheGlobalOneForNoneAndNothingWithoutVat) {
    struct Case {
        const char* stored; // "" = no option
        double global;
        double expected;
    };
    // A stored 0 counts as no rate of its own, so the global 19 applies. -1 means without VAT and
    // gives 0, whether it is the project's own or the global rate standing in for a missing one.
    const Case cases[] = {{"19", 7, 19}, {"0", 19, 19}, {"", 19, 19},
                          {"-1", 19, 0}, {"", -1, 0},   {"7,5", 19, 7.5}};
    useProjects({"Alpha"});
    mdlMain::sgListTaxesInSet = "19% ";
    mdlMain::dgSumTaxesProjectSet = 4.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + std::to_string(c.global));
        db().execute("UPDATE T_SysOptions SET dTaxes = ?", {c.global});
        setOption("Alpha", "ProjectTaxes", "Null", *c.stored ? c.stored : "Null");
        mdlMain::SetTaxes("Alpha", "");
        EXPECT_EQ(mdlMain::dgTaxes, c.expected);
    }
    // A project run leaves the figures of the last set run alone.
    EXPECT_EQ(mdlMain::sgListTaxesInSet, "19% ");
    EXPECT_EQ(mdlMain::dgSumTaxesProjectSet, 4.5);
}

TEST_F(SetTaxesTest, ASetListsEachDistinctRateOnceInMemberOrderAndEndsWithTheGlobalRate) {
    db().execute("UPDATE T_SysOptions SET dTaxes = 16");
    useSet("Gruppe", {{"Alpha", "19"},
                      {"Beta", "7"},
                      {"Gamma", "-1"},
                      {"Delta", "19"},
                      {"Epsilon", "9"},
                      {"Zeta", ""}});
    book("Alpha", 100);
    book("Beta", 100);
    book("Gamma", 100);
    // Delta's 19 is already listed, Gamma's -1 reads 0% and Zeta takes the global 16. Epsilon is
    // listed without a booking but adds nothing to the sum. Naming the set overrides Alpha, so
    // dgTaxes becomes 16, not 19.
    mdlMain::SetTaxes("Alpha", "Gruppe");
    EXPECT_EQ(mdlMain::sgListTaxesInSet, "19% 7% 0% 9% 16% ");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 19 + 7);
    EXPECT_EQ(mdlMain::dgTaxes, 16);
    EXPECT_FALSE(mdlMain::bgTaxesWithMwStProjectSet);
}

TEST_F(SetTaxesTest, IncludedVatIsTakenOutOfTheAmountAndRaisesTheFlag) {
    useSet("Gruppe", {{"Brutto", "19"}, {"Netto", "19"}});
    setOption("Brutto", "WithMwSt", "-1", "Null");
    // 119 with VAT included holds 119 * 19 / 119 = 19, and 100 without it takes 19 on top, which
    // makes 38.
    book("Brutto", 119);
    book("Netto", 100);
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 38);
    EXPECT_TRUE(mdlMain::bgTaxesWithMwStProjectSet);
    // Only its readers clear the flag.
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'WithMwSt'");
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_TRUE(mdlMain::bgTaxesWithMwStProjectSet);
}

TEST_F(SetTaxesTest, AnEmptySetHasNoRatesAndNoSum) {
    CProjectSets().AddNewProjectSet("Leer", CProjectSets::kEmptyMember);
    mdlMain::sgListTaxesInSet = "7% ";
    mdlMain::dgSumTaxesProjectSet = 3;
    mdlMain::SetTaxes("", "Leer");
    EXPECT_EQ(mdlMain::sgListTaxesInSet, "");
    EXPECT_EQ(mdlMain::dgSumTaxesProjectSet, 0);
    EXPECT_EQ(mdlMain::dgTaxes, 19);
}

// The set's VAT counts the bookings the main list's total counts: a member's activity in place of
// the program time it stands for, the program time of a member without activities, and under the
// calculation switches only the activities of the members priced that way.
TEST_F(SetTaxesTest, TheVatCountsWhatTheListsTotalCounts) {
    useSet("Gruppe", {{"Kalkuliert", "19"}, {"Einfach", "7"}, {"Ohne", "16"}});
    setOption("Kalkuliert", "CalcProjectPrice", "Null", "50");
    // Books one hour at 100, so each booking counted adds its member's rate to the sum. Action 0
    // is program time and 1 an activity.
    const auto add = [this](const QString& project, int action) {
        const qint64 key =
            db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
        db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, 'Arbeit', '10.03.2025', "
                     "'10:00:00 Uhr', '11:00:00 Uhr', '01:00:00', 100, 0, ?, '2025-03-10')",
                     {key, keyOf(project), action});
    };
    for (const char* member : {"Kalkuliert", "Einfach"}) {
        add(member, 0);
        add(member, 1);
    }
    add("Ohne", 0);
    const auto flag = [](const char* option, bool on) {
        mdlMain::SaveOption(0, option, "Null", on ? "-1" : "0", "Null");
    };
    // Kalkuliert and Einfach have both kinds of booking, yet only their activities count; adding
    // both would give 68 instead of 42.
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 19 + 7 + 16);
    flag("FilterActionsOnly", true);
    flag("FilterCalcActionsOnly", true);
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 19);
    flag("FilterCalcActionsOnly", false);
    flag("FilterCalcWithoutActionsOnly", true);
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 7);
    flag("FilterCalcWithoutActionsOnly", false);
    flag("FilterActionsOnly", false);
    // Every member has program time, so the sum is 42 again, and the list of rates still names all
    // three members' rates.
    flag("FilterProgramsOnly", true);
    mdlMain::SetTaxes("", "Gruppe");
    EXPECT_DOUBLE_EQ(mdlMain::dgSumTaxesProjectSet, 19 + 7 + 16);
    EXPECT_EQ(mdlMain::sgListTaxesInSet, "19% 7% 16% ");
}
