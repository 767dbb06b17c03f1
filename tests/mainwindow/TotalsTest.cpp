#include "calc/CalcFixture.h"
#include "common/Pictures.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/Database.h"
#include "log/mdlMain_totals.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Totals : public CalcFixture {
protected:
    void TearDown() override {
        if (frmFilter::exists())
            delete &frmFilter::instance();
        for (QString* filter : {&mdlMain::sgFilterValue, &mdlMain::sgUserFilterValue})
            filter->clear();
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        CalcFixture::TearDown();
    }
    // "time amount icon" after a fill of the main window: the globals and the icon beside the
    // time ("-" hidden, "Text" or "TextCalc").
    QString fill() {
        frmMainMenu& w = frmMainMenu::instance();
        w.FillLog(true, "", "", "");
        QString icon = QStringLiteral("-");
        if (!w.canSum->isHidden())
            icon = w.canSum->Backdrop() == Pictures::TextCalc() ? "TextCalc" : "Text";
        return QStringLiteral("%1 %2 %3")
            .arg(mdlMain::sgCompleteTime.isEmpty() ? "''" : mdlMain::sgCompleteTime)
            .arg(mdlMain::dgCompleteAmount)
            .arg(icon);
    }
    // The total amount as shown, without a currency before it.
    static QString costs() {
        const QString shown = frmMainMenu::instance().lblCosts->text();
        return shown.mid(shown.indexOf(QRegularExpression("[-0-9]")));
    }
};

TEST_F(Totals, ActivitiesTakePrecedenceAndTheIconSaysSo) {
    EXPECT_EQ(fill(), "'' 0 -");
    program("30.05.2003", "09:00:00", "11:00:00", "02:00:00", 10);
    EXPECT_EQ(fill(), "02:00:00 10 -");
    money("30.05.2003", 5);
    money("30.05.2003", -6);
    EXPECT_EQ(fill(), "02:00:00 9 -");
    const qint64 action = activity("30.05.2003", "10:55:00", "11:00:00");
    db().execute("UPDATE T_SysActionLog SET sTime = '01:30:00', dAmount = 40 WHERE TKey = ?",
                 {action});
    EXPECT_EQ(fill(), "01:30:00 39 Text");
    setOption("CalcProjectPrice", 50);
    EXPECT_EQ(fill(), "01:30:00 39 TextCalc");
    // Program time only: the programs' totals, no icon.
    mdlMain::SaveOption(0, "FilterProgramsOnly", "Null", "-1", "Null");
    EXPECT_EQ(fill(), "02:00:00 10 -");
}

// An earlier version stored amounts far beyond the limit: the totals take them as they are,
// never stopping at the largest integer, and once they are deleted the rest sums to the cent.
TEST_F(Totals, AmountsBeyondTheLimitNeitherStopTheTotalsNorStayInThem) {
    program("30.05.2003", "08:00:00", "09:00:00", "01:00:00", 4.34);
    const qint64 first = program("30.05.2003", "09:00:00", "11:00:00", "02:00:00", 2e20);
    const qint64 second = program("30.05.2003", "11:00:00", "12:00:00", "01:00:00", 3.3e20);
    program("30.05.2003", "12:00:00", "14:00:00", "02:00:00", 180);
    EXPECT_EQ(fill(), "06:00:00 5.3e+20 -");
    EXPECT_EQ(costs(), "530.000.000.000.000.000.000,00");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {first});
    EXPECT_EQ(fill(), "04:00:00 3.3e+20 -");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {second});
    EXPECT_EQ(fill(), "03:00:00 184.34 -");
    EXPECT_EQ(costs(), "184,34");
}

// Revenues beyond the limit as well, and such amounts under a text filter: the total shown takes
// them as they are, and once they are deleted the day's other amounts sum to the cent.
TEST_F(Totals, OldAmountsOfEitherSignAndUnderATextFilterLeaveTheOthersWhole) {
    struct Case {
        const char* name;
        QString filter;
        double old;
        QList<double> others;
        QString shown, shownAfter;
    };
    const Case cases[] = {
        {"a revenue", "", -2e20, {-6, -12.5}, "-200.000.000.000.000.000.000,00", "11,50"},
        {"a cost under a filter",
         "Betrag",
         2e20,
         {6, 12.5},
         "200.000.000.000.000.000.000,00",
         "18,50"},
        {"a revenue under a filter",
         "Betrag",
         -2e20,
         {-6, -12.5},
         "-200.000.000.000.000.000.000,00",
         "-18,50"},
    };
    for (const Case& c : cases) {
        program("30.05.2003", "08:00:00", "08:30:00", "00:30:00", 30);
        money("30.05.2003", c.others[0]);
        const qint64 old = money("30.05.2003", c.old);
        money("30.05.2003", c.others[1]);
        frmFilter& filter = frmFilter::instance();
        filter.show();
        filter.txtSearchValue->clear();
        QTest::keyClicks(filter.txtSearchValue, c.filter);
        QTest::mouseClick(filter.cmdFilter, Qt::LeftButton);
        EXPECT_EQ(costs(), c.shown) << c.name;
        db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {old});
        fill();
        EXPECT_EQ(costs(), c.shownAfter) << c.name;
        db().execute("DELETE FROM T_SysActionLog");
    }
}

TEST_F(Totals, AProjectOfActivitiesOnlyShowsNoIcon) {
    const qint64 action = activity("30.05.2003", "10:00:00", "11:00:00");
    db().execute("UPDATE T_SysActionLog SET sTime = '01:00:00', dAmount = 0.005 WHERE TKey = ?",
                 {action});
    activity("30.05.2003", "11:00:00", "11:30:00", "Planung", 0, "00:30:00");
    EXPECT_EQ(fill(), "01:30:00 0.01 -");
}

} // namespace
