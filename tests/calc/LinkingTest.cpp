#include "calc/CalcFixture.h"
#include "calc/mdlMain_linking.h"
#include "common/mdlMain_start.h"
#include "db/CProjectSets.h"
#include "db/WatchedTimes.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"
#include "view/mdlMain_view.h"

#include <gtest/gtest.h>

namespace {

using mdlMain::LinkActionTimes;

class Linking : public CalcFixture {
protected:
    // Activities given as "date start-end", in the order written.
    QList<qint64> activities(const QStringList& spans, double owner = 0) {
        QList<qint64> keys;
        for (const QString& span : spans)
            keys << activity(span.left(10), span.mid(11, 8), span.mid(20, 8), "Planung", owner);
        return keys;
    }
    // "start-end time" of each.
    QStringList times(const QList<qint64>& keys) {
        QStringList result;
        for (const qint64 key : keys)
            result << values(key).section(u' ', 0, 1);
        return result;
    }
};

TEST_F(Linking, SimpleLinkingWithinADay) {
    struct Case {
        const char* name;
        QStringList spans;
        QStringList expected;
    };
    const Case cases[] = {
        {"gap",
         {"30.05.2003 09:00:00-10:00:00", "30.05.2003 10:30:00-11:00:00"},
         {"09:00:00-10:00:00 00:00:00", "10:00:00-11:00:00 01:00:00"}},
        {"overlap",
         {"30.05.2003 09:00:00-11:00:00", "30.05.2003 10:00:00-12:00:00"},
         {"09:00:00-11:00:00 00:00:00", "11:00:00-12:00:00 01:00:00"}},
        {"same end",
         {"30.05.2003 09:00:00-11:00:00", "30.05.2003 10:00:00-11:00:00"},
         {"09:00:00-11:00:00 00:00:00", "10:00:00-11:00:00 00:00:00"}},
        {"two days",
         {"30.05.2003 09:00:00-10:00:00", "31.05.2003 10:30:00-11:00:00"},
         {"09:00:00-10:00:00 00:00:00", "10:30:00-11:00:00 00:00:00"}},
        {"single", {"30.05.2003 09:00:00-10:00:00"}, {"09:00:00-10:00:00 00:00:00"}},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM T_SysActionLog");
        const QList<qint64> keys = activities(c.spans);
        LinkActionTimes(true);
        EXPECT_EQ(times(keys), c.expected) << c.name;
        LinkActionTimes(true);
        EXPECT_EQ(times(keys), c.expected) << c.name << ", linked again";
    }
}

// On the nights the clock changes a linked activity lasts the time that passed from the end of
// the one before it.
TEST_F(Linking, ALinkedActivityAcrossAClockChangeLastsTheTimeThatPassed) {
    const BerlinTime berlin;
    for (const auto& [day, time] :
         {std::pair{"28.03.2027", "00:30:00"}, std::pair{"31.10.2027", "02:30:00"}}) {
        db().execute("DELETE FROM T_SysActionLog");
        const QString date = QString::fromLatin1(day);
        const QList<qint64> keys =
            activities({date + " 01:00:00-01:30:00", date + " 01:45:00-03:00:00"});
        LinkActionTimes(true);
        EXPECT_EQ(times(keys), QStringList({"01:00:00-01:30:00 00:00:00",
                                            QStringLiteral("01:30:00-03:00:00 ") + time}))
            << day;
    }
}

TEST_F(Linking, ContinuousLinkingCoversTheClockAcrossDays) {
    const QList<qint64> keys = activities({
        "30.05.2003 09:00:00-10:00:00",
        "30.05.2003 10:30:00-11:00:00",
        "31.05.2003 08:00:00-09:00:00",
        "31.05.2003 09:30:00-12:00:00",
        "01.06.2003 07:00:00-08:00:00",
        "01.06.2003 09:00:00-10:00:00",
    });
    LinkActionTimes(false);
    EXPECT_EQ(times(keys), (QStringList{
                               "09:00:00-10:00:00 00:00:00",
                               "10:00:00-23:59:59 13:59:59",
                               "00:00:00-09:00:00 09:00:00",
                               "09:00:00-23:59:59 14:59:59",
                               "00:00:00-08:00:00 08:00:00",
                               "08:00:00-10:00:00 02:00:00",
                           }));
}

// A day's only activity keeps the start this run gave it, else its own; the first activity of
// a new day starts at midnight from the second position on.
TEST_F(Linking, ContinuousLinkingOfADaysOnlyActivity) {
    const QList<qint64> keys = activities({
        "30.05.2003 09:00:00-10:00:00",
        "31.05.2003 08:00:00-09:00:00",
        "01.06.2003 07:00:00-23:59:59",
        "02.06.2003 07:00:00-08:00:00",
    });
    LinkActionTimes(false);
    EXPECT_EQ(times(keys), (QStringList{
                               "09:00:00-23:59:59 14:59:59",
                               "00:00:00-23:59:59 23:59:59",
                               "00:00:00-23:59:59 23:59:59",
                               "00:00:00-08:00:00 08:00:00",
                           }));
}

// An activity of the manual watch keeps the times it measured, linked simply or continuously;
// the next one of its day starts at its end.
TEST_F(Linking, AnActivityOfTheWatchKeepsItsTimesAndTheNextStartsAtItsEnd) {
    for (const bool simple : {true, false}) {
        SCOPED_TRACE(simple ? "simple" : "continuous");
        db().execute("DELETE FROM T_SysActionLog");
        const qint64 first = activity("30.05.2003", "09:00:00", "10:00:00");
        const qint64 watched =
            activity("30.05.2003", "10:30:00", "10:30:31", "Entwurf", 0, "00:00:31");
        const qint64 next = activity("30.05.2003", "11:00:00", "11:30:00");
        const qint64 morning =
            activity("31.05.2003", "08:00:00", "08:00:40", "Entwurf", 0, "00:00:40");
        for (const qint64 key : {watched, morning})
            WatchedTimes::Mark(key);
        LinkActionTimes(simple);
        EXPECT_EQ(times({first, watched, next, morning}),
                  (QStringList{"09:00:00-10:00:00 00:00:00", "10:30:00-10:30:31 00:00:31",
                               simple ? "10:30:31-11:30:00 00:59:29" : "10:30:31-23:59:59 13:29:28",
                               "08:00:00-08:00:40 00:00:40"}));
    }
}

TEST_F(Linking, HiddenActivitiesOtherBookingsAndTheListsOrderDoNotInterrupt) {
    const qint64 first = activity("30.05.2003", "09:00:00", "10:00:00", "Planung");
    program("30.05.2003", "10:00:00", "10:20:00", "00:20:00");
    const qint64 hidden = activity("30.05.2003", "10:20:00", "10:30:00", "Pause");
    money("30.05.2003", 5);
    const qint64 last = activity("30.05.2003", "11:00:00", "12:00:00", "Planung");
    mdlMain::sgFilterValue = "Planung";
    mdlMain::bgDateASC = false;
    mdlMain::sgOrderBy = "dAmount DESC";
    LinkActionTimes(true);
    EXPECT_EQ(times({first, hidden, last}),
              (QStringList{"09:00:00-10:00:00 00:00:00", "10:20:00-10:30:00 00:00:00",
                           "10:00:00-12:00:00 02:00:00"}));
    EXPECT_EQ(processed(hidden), "x");
}

// In a set each member's activities are linked among themselves.
TEST_F(Linking, AProjectSetLinksEachMemberOnItsOwn) {
    const double other = addProject("Andere");
    CProjectSets().AddNewProjectSet("Gruppe", "Kunde");
    CProjectSets().AddNewProjectInSet("Andere", "Gruppe");
    const QList<qint64> mine =
        activities({"30.05.2003 09:00:00-10:00:00", "30.05.2003 11:00:00-12:00:00"});
    const QList<qint64> theirs = activities({"30.05.2003 10:00:00-10:30:00"}, other);
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    LinkActionTimes(true);
    EXPECT_EQ(times(mine),
              (QStringList{"09:00:00-10:00:00 00:00:00", "10:00:00-12:00:00 02:00:00"}));
    EXPECT_EQ(processed(theirs[0]), "x");
}

} // namespace
