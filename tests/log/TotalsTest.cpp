#include "log/LogFixture.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_display.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogTotals.h"
#include "log/mdlMain_fills.h"
#include "support/AmountCases.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class Totals : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        alpha = addProject("Alpha");
        view.activeProject = "Alpha";
    }

    void fill(const QString& set = {}) {
        if (!set.isEmpty()) {
            view.activeProject.clear();
            view.activeProjectSet = set;
        }
        mdlMain::FillRecordedPrograms(targets, view, set, true, "", "", "");
    }
    QStringList labels() const {
        return {lblCompleteTime.text(),
                lblCosts.text(),
                lblTax.text(),
                lblTaxes.text(),
                lblExchange.text(),
                lblProfit.text(),
                lblTaxes.font().bold() ? "fett" : "normal"};
    }

    double alpha = 0;
    LogView view;
};

TEST_F(Totals, AProjectsNetVatAndGross) {
    fill();
    EXPECT_EQ(labels(), (QStringList{"00:00:00 Std", "€0,00", "MwSt. 19% :", "€0,00", "Umsatz",
                                     "€0,00", "normal"}));
    struct Case {
        double amount;
        int withVat;
        QStringList expected;
    };
    const Case cases[] = {
        {100,
         0,
         {"01:30:00 Std", "€100,00", "MwSt. 19% :", "€19,00", "Umsatz", "€119,00", "normal"}},
        {119,
         -1,
         {"01:30:00 Std", "€119,00", "MwSt. 19% : inkl.", "€19,00", "Umsatz", "€119,00", "fett"}},
        {-200,
         0,
         {"01:30:00 Std", "€-200,00", "MwSt. 19% :", "€-38,00", "Gewinn", "€-238,00", "normal"}},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM T_SysActionLog");
        add({alpha, "Writer", "10.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 0});
        add({alpha, "Writer", "11.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0});
        addMoney(alpha, "Betrag", c.amount);
        setInteger(alpha, "WithMwSt", c.withVat);
        fill();
        EXPECT_EQ(labels(), c.expected) << c.amount;
    }
    mdlMain::sgTimeFormat = "hh:mm";
    setFlag("SilentMode", true);
    fill();
    EXPECT_EQ(labels(), (QStringList{"01:30 Std", "x.xx", "MwSt. 19% :", "x.xx", "Gewinn", "x.xx",
                                     "normal"}));
}

TEST_F(Totals, ActivitiesTakePrecedenceAndAmountsAreRoundedOneByOne) {
    add({alpha, "Writer", "10.03.2025", "10:00:00 Uhr", "12:00:00 Uhr", "02:00:00", 0.005});
    add({alpha, "Writer", "10.03.2025", "12:00:00 Uhr", "12:00:00 Uhr", "00:00:00", 0.005});
    fill();
    EXPECT_EQ(lblCosts.text(), "€0,02");
    add({alpha, "Konzept", "10.03.2025", "10:00:00 Uhr", "11:30:00 Uhr", "01:30:00", 90, 1});
    addMoney(alpha, "Porto", 5);
    addMoney(alpha, "Rechnung", -6);
    fill();
    EXPECT_EQ(lblCompleteTime.text(), "01:30:00 Std");
    EXPECT_EQ(lblCosts.text(), "€89,00");
    setFlag("FilterProgramsOnly", true);
    fill();
    EXPECT_EQ(lblCompleteTime.text(), "02:00:00 Std");
    EXPECT_EQ(lblCosts.text(), "€0,02");
}

TEST_F(Totals, ASetSumsEachMembersVatAndGrossByItsOwnRule) {
    const double beta = addProject("Beta");
    setOption(alpha, "ProjectTaxes", 19);
    setInteger(alpha, "WithMwSt", -1);
    setOption(beta, "ProjectTaxes", 7);
    addMoney(alpha, "Brutto", 119);
    addMoney(beta, "Netto", 100);
    addMember("Gruppe", "Alpha");
    addMember("Gruppe", "Beta");
    fill("Gruppe");
    EXPECT_EQ(labels(), (QStringList{"00:00:00 Std", "€219,00", "MwSt. 19% 7% : inkl.", "€26,00",
                                     "Umsatz", "€226,00", "fett"}));
    addMember("Nur Beta", "Beta");
    fill("Nur Beta");
    EXPECT_EQ(lblTax.text(), "MwSt. 7% :");
    EXPECT_EQ(lblProfit.text(), "€107,00");
    EXPECT_FALSE(lblTaxes.font().bold());
    // A rate with decimals is a rate of its own.
    const double gamma = addProject("Gamma");
    setOption(gamma, "ProjectTaxes", 7.5);
    addMoney(gamma, "Netto", 100);
    addMember("Sieben", "Beta");
    addMember("Sieben", "Gamma");
    fill("Sieben");
    EXPECT_EQ(lblTax.text(), "MwSt. 7% 7,5% :");
    EXPECT_EQ(lblTaxes.text(), "€14,50");
}

// VAT and gross of a project's view as the table worked out by hand gives them, rounded once.
TEST_F(Totals, VatAndGrossOfTheHandWrittenTable) {
    for (const AmountCases::Vat& c : AmountCases::kVat) {
        SCOPED_TRACE(testing::Message() << c.net << " at " << c.rate);
        db().execute("DELETE FROM T_SysActionLog");
        addMoney(alpha, "Betrag", c.net);
        mdlMain::dgTaxes = c.rate;
        fill();
        EXPECT_EQ(lblTaxes.text(), QStringLiteral("€") + QLatin1String(c.vat));
        EXPECT_EQ(lblProfit.text(), QStringLiteral("€") + QLatin1String(c.gross));
    }
}

// A set's members whose net amounts cancel owe no VAT, though each rounded alone would leave a
// cent: the net amounts of the sample set "Kunde1".
TEST_F(Totals, MembersWhoseAmountsCancelAddNoVat) {
    const double shares[] = {50.78, 50.51, 58.82, -160.11};
    int member = 0;
    for (const double share : shares) {
        const QString name = QStringLiteral("Teil %1").arg(++member);
        const double key = addProject(name);
        setOption(key, "ProjectTaxes", 19);
        addMoney(key, "Posten", share);
        addMember("Kunde", name);
    }
    fill("Kunde");
    EXPECT_EQ(lblCosts.text(), "€0,00");
    EXPECT_EQ(lblTaxes.text(), "€0,00");
    EXPECT_EQ(lblProfit.text(), "€0,00");
}

// The totals of a view without a text or date filter come from the sums the database keeps; they
// follow every kind of write and equal the sums over the bookings for every choice of kinds.
TEST_F(Totals, TheKeptSumsFollowEveryWriteAndEqualTheBookings) {
    const double beta = addProject("Beta");
    add({alpha, "Writer", "10.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 10});
    add({alpha, "Konzept", "10.03.2025", "11:00:00 Uhr", "11:45:00 Uhr", "00:45:00", 30.005, 1});
    add({beta, "Mail", "11.03.2025", "08:00:00 Uhr", "12:00:00 Uhr", "100:00:00", 0});
    const qint64 odd =
        add({beta, "Mail", "11.03.2025", "12:00:00 Uhr", "13:00:00 Uhr", "kaputt", 5});
    addMoney(alpha, "Porto", 5.125);
    addMoney(beta, "Rechnung", -6.5);
    const auto same = [&](const char* step) {
        const QList<QList<qint64>> projects = {
            {qint64(alpha)}, {qint64(beta)}, {qint64(alpha), qint64(beta)}};
        for (const QList<qint64>& keys : projects) {
            for (int kinds = 0; kinds < 16; ++kinds) {
                LogQuery kept;
                kept.projectKeys = keys;
                kept.kinds = {bool(kinds & 1), bool(kinds & 2), bool(kinds & 4), bool(kinds & 8)};
                LogQuery read = kept;
                read.filter.value = "*"; // every booking, read one by one
                LogRowWriter options({});
                const LogSums a = LogSums::of(kept, options);
                const LogSums b = LogSums::of(read, options);
                const std::string where = std::string(step) + ", Arten " + std::to_string(kinds);
                EXPECT_EQ(a.seconds, b.seconds) << where;
                EXPECT_EQ(a.amount, b.amount) << where;
                EXPECT_EQ(a.hasActivities, b.hasActivities) << where;
                EXPECT_EQ(a.projectKeys, b.projectKeys) << where;
            }
        }
    };
    same("geschrieben");
    db().execute("UPDATE T_SysActionLog SET bAction = NULL, dAmount = NULL, sEndTime = NULL "
                 "WHERE TKey = ?",
                 {odd});
    db().execute("UPDATE T_SysActionLog SET dProjectKey = ? WHERE sProgram = 'Writer'", {beta});
    same("verschoben");
    db().execute("UPDATE T_SysActionLog SET sEndTime = '-', dAmount = -dAmount "
                 "WHERE sProgram = 'Konzept'");
    db().execute("UPDATE T_SysActionLog SET sTime = '02:00:00' WHERE sProgram = 'Mail'");
    same("geändert");
    db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {alpha});
    same("gelöscht");
    // An action log rebuilt without the triggers: the next totals set them up again.
    db().execute("DROP TRIGGER trg_ActionLogSumsDelete");
    db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'Rechnung'");
    same("neu aufgebaut");
    // Sums kept by triggers of another version, which rounded otherwise: summed anew.
    db().execute("DROP TRIGGER trg_ActionLogSumsInsert");
    db().execute("CREATE TRIGGER trg_ActionLogSumsInsert AFTER INSERT ON T_SysActionLog BEGIN "
                 "SELECT 1; END");
    db().execute("UPDATE T_SysActionLogSums SET iCents = iCents + 1");
    same("andere Version");
}

TEST_F(Totals, ARefillShowsWhatAnotherConnectionBookedMeanwhile) {
    addMoney(alpha, "Porto", 10);
    db().commit();
    fill();
    ASSERT_EQ(lblCosts.text(), "€10,00");
    db().commit();
    fw::Database other;
    other.databaseFile = mdlMain::sgDatabasePath + "HortalProjects.ht";
    ASSERT_TRUE(other.connect());
    other.execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, "
                  "sStartTime, sEndTime, sTime, dAmount, bAction, daStartDate) VALUES (900, ?, "
                  "'Porto', '11.03.2025', '-', '-', '00:00:00', 5, 0, '2025-03-11')",
                  {alpha});
    other.commit();
    other.close();
    fill();
    EXPECT_EQ(lblCosts.text(), "€15,00");
}

// The cents of the shown amounts: "€-1.234,50" is -123450.
qint64 cents(const QString& shown) {
    QString digits = shown;
    digits.remove(QStringLiteral("€")).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return digits.toLongLong();
}

// The database rounds each amount exactly as a row shows it, also where the stored value lies a
// hair below the half: every amount of thousandths from -50 to 50.
TEST_F(Totals, TheDatabaseRoundsEachAmountAsARowShowsIt) {
    fw::RecordSet rs = db().select(
        "WITH RECURSIVE n(i) AS (SELECT -50000 UNION ALL SELECT i + 1 FROM n WHERE i < 50000), "
        "v AS (SELECT i, i / 1000.0 AS dAmount FROM n) SELECT i, " +
        LogQuery::centsOfAmount() + " AS cents FROM v");
    int compared = 0;
    for (; !rs.eof(); rs.moveNext(), ++compared) {
        const double amount = rs.integer("i") / 1000.0;
        ASSERT_EQ(rs.integer("cents"), qRound64(mdlMain::ComRound(amount) * 100)) << amount;
    }
    EXPECT_EQ(compared, 100001);
}

// Net, VAT and gross of a view are the sum of its rows as shown, to the cent, whether the totals
// come from the kept sums, from the bookings under a filter, or from a cumulated view.
TEST_F(Totals, TheTotalIsTheSumOfTheRowsAsShown) {
    const double amounts[] = {1.005, 0.285, 2.675, 2.505, -0.005, 1234.5, 0.015, 2.3449, -2.345};
    int i = 0;
    for (double amount : amounts)
        add({alpha, QStringLiteral("Posten %1").arg(++i), "10.03.2025", "10:00:00 Uhr",
             "10:01:00 Uhr", "00:01:00", amount});
    const auto rowSum = [&] {
        qint64 sum = 0;
        for (const QString& shown : column(5))
            sum += cents(shown);
        return sum;
    };
    const auto expectTotalsOf = [&](qint64 net, const char* view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(cents(lblCosts.text()), net);
        // 19 % of the cents, half away from zero, in whole numbers.
        const qint64 vat = (net * 19 + (net < 0 ? -50 : 50)) / 100;
        EXPECT_EQ(cents(lblTaxes.text()), vat);
        EXPECT_EQ(cents(lblProfit.text()), net + vat);
    };
    fill();
    const qint64 net = rowSum();
    EXPECT_EQ(net, 101 + 29 + 268 + 251 - 1 + 123450 + 2 + 234 - 235);
    expectTotalsOf(net, "kept sums");
    view.filterValue = "Posten*";
    fill();
    expectTotalsOf(net, "filtered");
    view.filterValue.clear();
    for (int grouping : {0, 2}) {
        view.aggregate = grouping;
        mdlMain::FillRecordedProgramsAggregate(targets, view, {}, "", "", "");
        EXPECT_EQ(rowSum(), net);
        expectTotalsOf(net, grouping == 0 ? "je Buchung" : "je Tag");
    }
}

// Seconds of a shown time total, "01:30:00 Std".
qint64 seconds(const QString& shown) {
    const QStringList parts = shown.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(':'));
    return parts.value(0).toLongLong() * 3600 + parts.value(1).toLongLong() * 60 +
           parts.value(2).toLongLong();
}

// A set shows time and net as the sums of its members shown alone, whichever kinds the view
// shows, and lists the rows its members list: each member counts its activities in place of its
// own program time, its program time where it has no activities. Its VAT is each member's net
// at the member's own rate, summed and rounded once; its gross adds the VAT of the members that
// book without VAT.
TEST_F(Totals, ASetEqualsTheSumOfItsMembersShownAlone) {
    struct Member {
        QString name;
        double rate;
        bool inclusive;
        bool activities;
    };
    const Member members[] = {{"Alpha", 19, false, true},
                              {"Beta", 7, false, true},
                              {"Gamma", 19, true, true},
                              {"Delta", 19, false, false}};
    for (const Member& m : members) {
        const double key = m.name == "Alpha" ? alpha : addProject(m.name);
        setOption(key, "ProjectTaxes", m.rate);
        setInteger(key, "WithMwSt", m.inclusive ? -1 : 0);
        add({key, "Writer", "10.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 100});
        if (m.activities)
            add({key, "Konzept", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 80.5,
                 1});
        addMoney(key, "Porto", 10.25);
        addMoney(key, "Rechnung", -4);
        addMember("Gruppe", m.name);
    }
    setOption(alpha, "CalcProjectPrice", 50);
    const auto shown = [&] {
        return QList<qint64>{seconds(lblCompleteTime.text()), cents(lblCosts.text()),
                             cents(lblTaxes.text()), cents(lblProfit.text())};
    };
    const auto rows = [&] {
        QStringList rows;
        for (int row = 0; row < list.ListCount(); ++row)
            rows << list.Cell(row, 0) + " " + list.Cell(row, 4) + " " + list.Cell(row, 5);
        return rows;
    };
    const QList<QStringList> switches = {
        {},
        {"FilterActionsOnly"},
        {"FilterProgramsOnly"},
        {"FilterViewCosts"},
        {"FilterViewExchanges"},
        {"FilterViewCosts", "FilterViewExchanges"},
        {"FilterActionsOnly", "FilterViewCosts"},
        {"FilterActionsOnly", "FilterCalcActionsOnly"},
        {"FilterActionsOnly", "FilterCalcWithoutActionsOnly"},
    };
    for (const QStringList& on : switches) {
        SCOPED_TRACE(on.join('+').toStdString());
        for (const char* option :
             {"FilterActionsOnly", "FilterProgramsOnly", "FilterViewCosts", "FilterViewExchanges",
              "FilterCalcActionsOnly", "FilterCalcWithoutActionsOnly"})
            setFlag(option, on.contains(option));
        qint64 seconds = 0, net = 0;
        double vat = 0, vatOnTop = 0; // in cents, not rounded
        QStringList rowsAlone;
        for (const Member& m : members) {
            view = {};
            view.activeProject = m.name;
            mdlMain::dgTaxes = m.rate;
            fill();
            seconds += shown()[0];
            net += shown()[1];
            const double share = shown()[1] * m.rate / (m.inclusive ? 100 + m.rate : 100);
            vat += share;
            vatOnTop += m.inclusive ? 0 : share;
            rowsAlone << rows();
        }
        view = {};
        fill("Gruppe");
        const QList<qint64> set{seconds, net, qint64(std::round(vat)),
                                net + qint64(std::round(vatOnTop))};
        EXPECT_EQ(shown(), set) << "time, net, VAT, gross";
        EXPECT_EQ(qRound64(mdlMain::dgSumTaxesProjectSet * 100), set[2]);
        QStringList rowsOfSet = rows();
        rowsOfSet.sort();
        rowsAlone.sort();
        EXPECT_EQ(rowsOfSet, rowsAlone);
    }
    // A set of one project shows what the project shows: the activity in place of its programs.
    db().execute("DELETE FROM T_SysActionLog WHERE sEndTime = '-' OR dProjectKey <> ?", {alpha});
    for (const char* option : {"FilterActionsOnly", "FilterCalcWithoutActionsOnly"})
        setFlag(option, false);
    addMember("Nur Alpha", "Alpha");
    view = {};
    fill("Nur Alpha");
    EXPECT_EQ(labels(), (QStringList{"00:30:00 Std", "€80,50", "MwSt. 19% :", "€15,30", "Umsatz",
                                     "€95,80", "normal"}));
}

TEST_F(Totals, ASetsVatCountsTheActivitiesTheListShows) {
    add({alpha, "Konzept", "10.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 100, 1});
    addMember("Gruppe", "Alpha");
    setFlag("FilterActionsOnly", true);
    fill("Gruppe");
    EXPECT_EQ(lblCosts.text(), "€100,00");
    EXPECT_EQ(lblTaxes.text(), "€19,00");
    EXPECT_EQ(lblProfit.text(), "€119,00");
}

} // namespace
