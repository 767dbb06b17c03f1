#include "confirm/SelectedBookings.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "calc/mdlMain_undo.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "recording/mdlMain_recording.h"
#include "support/EmptyDatabase.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using SelectedBookings::AmountChange;

// Bookings written straight into the action log and shown in a list as the fill shows them:
// text in cell 0, the key in cell 6, the kind in the row tag.
class SelectedBookingsTest : public EmptyDatabase {
protected:
    void SetUp() override {
        EmptyDatabase::SetUp();
        list.setColumns(8, 6);
        mdlMain::dgTaxes = 19;
        mdlMain::sgActiveProject = QStringLiteral("Alpha");
        alpha = project("Alpha");
    }
    void TearDown() override {
        mdlMain::sgActiveProject.clear();
        EmptyDatabase::TearDown();
    }

    double project(const QString& name, double taxes = 0) {
        CProjects().AddNewProject(name);
        const double key = CProjects().GetProjectKey(name);
        if (taxes != 0)
            mdlMain::SaveOption(key, "ProjectTaxes", "Null", "Null", QString::number(taxes));
        return key;
    }

    // Writes a booking and shows it as a row tagged with its kind; returns its key.
    qint64 booking(double projectKey, const QString& kind, double amount,
                   const QString& text = QStringLiteral("Arbeit")) {
        const bool money = kind == "Cost" || kind == "Exchange";
        const bool action = kind == "Action" || kind == "CalcAction";
        const qint64 key =
            db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
        db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, ?, '10.03.2025', ?, ?, "
                     "'00:30:00', ?, 0, ?, '2025-03-10')",
                     {key, projectKey, text, money ? "-" : "10:00:00 Uhr",
                      money ? "-" : "10:30:00 Uhr", amount, action ? 1 : 0});
        CDictionary().ParseAndAddWords(text, false);
        const int row = list.AddRow({text, "10.03.2025", "", "", "", "", QString::number(key)});
        list.setRowTag(row, kind);
        return key;
    }

    // A booking of the given day and times ("-" for none) as its list row.
    int booking(const QString& date, const QString& text, const QString& start, const QString& end,
                double amount, bool action) {
        const auto time = [](const QString& t) { return t == "-" ? t : t + ":00 Uhr"; };
        const qint64 key =
            db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
        db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, ?, ?, ?, ?, '00:00:00', ?, "
                     "0, ?, ?)",
                     {key, alpha, text, date, time(start), time(end), amount, action ? 1 : 0,
                      QDate::fromString(date, "dd.MM.yyyy").toString(Qt::ISODate)});
        const int row = list.AddRow({text, date, "", "", "", "", QString::number(key)});
        list.setRowTag(row, action ? "Action" : start == "-" ? "Cost" : "Program");
        return row;
    }

    void select(const QList<int>& rows) {
        for (int row : rows)
            list.setSelected(row, true);
    }

    double amount(qint64 key) {
        return db().scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?", {key}).toDouble();
    }
    bool exists(qint64 key) {
        return db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE TKey = ?", {key}).toInt() ==
               1;
    }
    // What the recalculation writes of each activity, in key order.
    QStringList activities() {
        QStringList rows;
        fw::RecordSet rs = db().select("SELECT sStartDate, sStartTime, sEndTime, sTime, dAmount "
                                       "FROM T_SysActionLog WHERE bAction = 1 ORDER BY TKey");
        for (; !rs.eof(); rs.moveNext())
            rows << QStringList{rs.text("sStartDate"), rs.text("sStartTime"), rs.text("sEndTime"),
                                rs.text("sTime"), rs.text("dAmount")}
                        .join(' ');
        return rows;
    }
    // The rollback step as "key action" texts, in key order.
    QStringList step() {
        QStringList rows;
        fw::RecordSet rs =
            db().select("SELECT TKey, sAction FROM T_SysRollbackTable ORDER BY TKey");
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text("TKey") + " " + rs.text("sAction");
        return rows;
    }

    fw::ListBox list;
    double alpha = 0;
};

TEST_F(SelectedBookingsTest, DeletesExactlyTheSelectedRowsAsOneUndoableStep) {
    QList<qint64> keys;
    for (const char* kind : {"Program", "Action", "Cost", "Exchange", "CalcAction"})
        keys << booking(alpha, kind, 10, QStringLiteral("Wort%1 gemeinsam").arg(keys.size()));
    booking(alpha, "Program", 0, "gemeinsam");
    mdlMain::SetRollback(keys[0], "upd"); // an earlier step
    select({1, 3, 4});
    SelectedBookings::Delete(list);
    EXPECT_TRUE(exists(keys[0]));
    EXPECT_FALSE(exists(keys[1]));
    EXPECT_TRUE(exists(keys[2]));
    EXPECT_FALSE(exists(keys[3]));
    EXPECT_FALSE(exists(keys[4]));
    // The words of the deleted texts are counted out; a word still used stays.
    CDictionary words;
    words.GetWords("Wort1");
    EXPECT_EQ(words.sWords.size(), 1);
    words.GetWords("gemeinsam");
    EXPECT_EQ(words.iCounters.value(1), 3);
    EXPECT_EQ(step().size(), 3);

    mdlMain::Rollback();
    for (qint64 key : keys)
        EXPECT_TRUE(exists(key)) << key;
}

// In a set every booking goes from its own project; the kind is the row's, and a booking whose
// stored kind differs, or a key that names no booking, is left alone and not recorded.
TEST_F(SelectedBookingsTest, InASetEachBookingGoesFromItsOwnProject) {
    mdlMain::sgActiveProject.clear();
    const double beta = project("Beta");
    const qint64 a = booking(alpha, "Program", 1);
    const qint64 b = booking(beta, "Action", 2);
    const qint64 shownAsProgram = booking(beta, "Action", 3);
    list.setRowTag(2, "Program");
    list.AddRow({"Geist", "", "", "", "", "", "999999"});
    list.setRowTag(3, "Program");
    select({0, 1, 2, 3});
    SelectedBookings::Delete(list);
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));
    EXPECT_TRUE(exists(shownAsProgram));
    EXPECT_EQ(step(), QStringList({QString::number(a) + " del", QString::number(b) + " del"}));
    mdlMain::Rollback();
    EXPECT_TRUE(exists(a) && exists(b));
}

// Nothing deletable selected deletes and records nothing, yet the deletion still works out the
// activities of the view, as every deletion does.
TEST_F(SelectedBookingsTest, NothingSelectedKeepsThePreviousStep) {
    booking("10.03.2025", "Xcode", "09:00", "10:00", 0, false);
    booking("10.03.2025", "Bericht", "09:50", "10:00", 0, true);
    const qint64 key = booking(alpha, "Cost", 5);
    mdlMain::SetRollback(key, "upd");
    const QStringList stale = activities();
    SelectedBookings::Delete(list);
    EXPECT_NE(activities(), stale) << "the activity was worked out";
    const QStringList afterDeletion = activities();
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    EXPECT_EQ(activities(), afterDeletion);
    SelectedBookings::ChangeAmounts(list, AmountChange::SwitchCostAndRevenue);
    EXPECT_TRUE(exists(key));
    EXPECT_EQ(step(), QStringList{QString::number(key) + " upd"});
}

TEST_F(SelectedBookingsTest, SwitchTurnsSelectedCostsAndRevenuesOnly) {
    const qint64 cost = booking(alpha, "Cost", 25);
    const qint64 revenue = booking(alpha, "Exchange", -59.5);
    const qint64 zero = booking(alpha, "Cost", 0);
    const qint64 program = booking(alpha, "Program", 12);
    const qint64 unselected = booking(alpha, "Cost", 7);
    select({0, 1, 2, 3});
    SelectedBookings::ChangeAmounts(list, AmountChange::SwitchCostAndRevenue);
    EXPECT_DOUBLE_EQ(amount(cost), -25);
    EXPECT_DOUBLE_EQ(amount(revenue), 59.5);
    EXPECT_DOUBLE_EQ(amount(zero), 0);
    EXPECT_DOUBLE_EQ(amount(program), 12);
    EXPECT_DOUBLE_EQ(amount(unselected), 7);
    EXPECT_EQ(step().size(), 3); // the cost of 0 is taken too
    // Only the amount changes: kind, times and text stay as stored.
    EXPECT_EQ(db().scalar("SELECT sStartTime || sEndTime || sProgram FROM T_SysActionLog "
                          "WHERE TKey = ?",
                          {cost})
                  .toString(),
              "--Arbeit");
    SelectedBookings::ChangeAmounts(list, AmountChange::SwitchCostAndRevenue);
    EXPECT_DOUBLE_EQ(amount(cost), 25);
    mdlMain::Rollback();
    EXPECT_DOUBLE_EQ(amount(cost), -25);
    EXPECT_DOUBLE_EQ(amount(revenue), 59.5);
}

TEST_F(SelectedBookingsTest, VatWorkedValues) {
    struct Case {
        AmountChange change;
        double from, to;
    };
    for (const Case& c : {Case{AmountChange::AddTax, 100, 119},
                          {AmountChange::AddTax, 10, 11.9},
                          {AmountChange::AddTax, 8.4, 10},
                          {AmountChange::AddTax, -50, -59.5},
                          {AmountChange::AddTax, 0.34, 0.40}, // 0,4046
                          {AmountChange::RemoveTax, 119, 100},
                          {AmountChange::RemoveTax, 100, 84.03},
                          {AmountChange::RemoveTax, 10, 8.4},
                          {AmountChange::RemoveTax, 0.4, 0.34},
                          // The stored amount is taken as the list shows it, rounded.
                          {AmountChange::AddTax, 99.996, 119}}) {
        list.DeleteAllRows();
        const qint64 key = booking(alpha, "Program", c.from);
        select({0});
        SelectedBookings::ChangeAmounts(list, c.change);
        EXPECT_DOUBLE_EQ(amount(key), c.to) << c.from;
    }
}

// Each booking takes the rate of its own project: its own rate, the active rate for 0 or none,
// and the display options' global rate for -1.
TEST_F(SelectedBookingsTest, VatOfEachBookingsOwnProject) {
    mdlMain::sgActiveProject.clear();
    mdlMain::dgTaxes = 16;
    db().execute("UPDATE T_SysOptions SET dTaxes = 20");
    const double full = project("Voll", 19);
    const double reduced = project("Ermäßigt", 7);
    const double none = project("Ohne", -1);
    const qint64 a = booking(full, "Program", 100);
    const qint64 b = booking(reduced, "Cost", 100);
    const qint64 c = booking(none, "Exchange", -100);
    const qint64 d = booking(alpha, "Program", 100);
    const qint64 zero = booking(full, "Cost", 0);
    select({0, 1, 2, 3, 4});
    SelectedBookings::ChangeAmounts(list, AmountChange::AddTax);
    EXPECT_DOUBLE_EQ(amount(a), 119);
    EXPECT_DOUBLE_EQ(amount(b), 107);
    EXPECT_DOUBLE_EQ(amount(c), -120);
    EXPECT_DOUBLE_EQ(amount(d), 116);
    EXPECT_EQ(step().size(), 4); // the amount of 0 is skipped without a mark
    mdlMain::Rollback();
    for (qint64 key : {a, b, d})
        EXPECT_DOUBLE_EQ(amount(key), 100);
    EXPECT_DOUBLE_EQ(amount(zero), 0);
}

} // namespace

// A cumulated row holds a price in cell 6, never a key: a booking whose key equals that price
// is neither deleted nor changed.
TEST_F(SelectedBookingsTest, ACumulatedRowNamesNoBooking) {
    const qint64 key = booking(alpha, "Cost", 40);
    const int row = list.AddRow({"Arbeit", "10.03.2025", "-", "-", "", "", QString::number(key)});
    list.setRowTag(row, "Aggregate");
    select({row});
    SelectedBookings::ChangeAmounts(list, AmountChange::SwitchCostAndRevenue);
    SelectedBookings::Delete(list);
    EXPECT_TRUE(exists(key));
    EXPECT_DOUBLE_EQ(amount(key), 40);
}

// The activities of a day follow from the bookings of that day alone, so a deletion needs only
// its own days worked out again: afterwards a run over the whole project must change nothing.
// Five days of two activities each, bookings deleted on the second and fourth; a text filter
// in the view must not make an activity count only part of its day. A project that loses its
// last program bookings is worked out as one of activities only, on every day.
TEST_F(SelectedBookingsTest, ADeletionLeavesWhatAWholeProjectRunWouldLeave) {
    struct Case {
        const char* name;
        double calcPrice, projectPrice;
        bool withTimes, linked;
        bool programsOnEveryDay; // else only on the two days of the deletion, all deleted
    };
    const QString null = QStringLiteral("Null");
    for (const Case& c : {Case{"priced off", 0, 50, false, false, true},
                          {"hourly price", 60, 50, false, false, true},
                          {"with times", 60, 50, true, false, true},
                          {"linked", 0, 0, false, true, true},
                          {"last programs go", 80, 50, true, false, false}}) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        list.DeleteAllRows();
        mdlMain::SaveOption(alpha, "ProjectPrice", null, null, QString::number(c.projectPrice));
        mdlMain::SaveOption(alpha, "CalcProjectPrice", null, null, QString::number(c.calcPrice));
        mdlMain::SaveOption(alpha, "CalcWithTimes", null, c.withTimes ? "-1" : "0", null);
        mdlMain::SaveOption(alpha, "LinkedTimesSimple", null, c.linked ? "-1" : "0", null);
        QList<int> deleted;
        for (int day = 1; day <= 5; ++day) {
            const QString date = QStringLiteral("0%1.03.2025").arg(day);
            const bool touched = day == 2 || day == 4;
            if (!touched && !c.programsOnEveryDay) {
                booking(date, "Porto", "-", "-", 5, false);
                booking(date, "Bericht", "09:40", "10:00", 0, true);
                booking(date, "Notiz", "10:20", "11:00", 0, true);
                continue;
            }
            const int first = booking(date, "Xcode", "08:00", "08:30", 10, false);
            const int second = booking(date, "Mail", "09:00", "09:45", 15, false);
            booking(date, "Porto", "-", "-", 5, false);
            booking(date, "Bericht", "09:40", "10:00", 0, true);
            const int third = booking(date, "Xcode", "10:15", "10:40", 7, false);
            booking(date, "Notiz", "10:20", "11:00", 0, true);
            if (touched && c.programsOnEveryDay)
                deleted << (day == 2 ? second : third);
            else if (touched)
                deleted << first << second << third;
        }
        mdlKernelExtensionsDesktop::CalculateActionTimes(false);
        const QStringList before = activities();
        select(deleted);
        mdlMain::sgFilterValue = QStringLiteral("Bericht*");
        SelectedBookings::Delete(list);
        EXPECT_EQ(mdlMain::sgFilterValue, "Bericht*");
        mdlMain::sgFilterValue.clear();
        const QStringList afterDeletion = activities();
        EXPECT_NE(afterDeletion, before);
        mdlKernelExtensionsDesktop::CalculateActionTimes(false);
        EXPECT_EQ(afterDeletion, activities());
    }
}
