#include "calc/CalcFixture.h"
#include "calc/DayFilter.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/mdlMain_start.h"
#include "db/BookingBatch.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_rollback.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "log/LogSumsTable.h"
#include "log/mdlMain_listedbookings.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"
#include "view/mdlMain_view.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using mdlKernelExtensionsDesktop::CalculateActionTimes;

class Recalculation : public CalcFixture {
protected:
    // "start-end" of each time the watch noted, in the order they were noted.
    QStringList noted() {
        QStringList times;
        for (fw::RecordSet rs = db().select("SELECT sStartTime, sEndTime FROM T_SysWatchedTimes "
                                            "ORDER BY TKey");
             !rs.eof(); rs.moveNext())
            times << rs.text("sStartTime") + "-" + rs.text("sEndTime");
        return times;
    }
};

// Two program bookings with a gap and an activity recorded at their end, under each option.
TEST_F(Recalculation, EachOptionShapesTheActivityOfTheProgramsBeforeIt) {
    struct Case {
        const char* name;
        double calcPrice, projectPrice;
        bool withTimes;
        QString linkedBy; // the linking option that is on, if any
        const char* expected;
    };
    const QString simple = QStringLiteral("LinkedTimesSimple");
    const QString continuous = QStringLiteral("LinkedTimesComplex");
    const Case cases[] = {
        {"priced off", 0, 0, false, {}, "09:00:00-11:00:00 01:30:00 15.01"},
        {"rate, sum of durations", 60, 0, false, {}, "09:00:00-11:00:00 01:30:00 90"},
        {"rate, start to end", 60, 0, true, {}, "09:00:00-11:00:00 02:00:00 120"},
        {"project price as rate", 0, 30, true, {}, "09:00:00-11:00:00 02:00:00 60"},
        {"linked", 60, 0, false, simple, "10:55:00-11:00:00 00:05:00 5"},
        {"linked continuously", 60, 0, false, continuous, "10:55:00-11:00:00 00:05:00 5"},
        {"linked, rate 0", 0, 0, false, simple, "10:55:00-11:00:00 00:05:00 15.01"},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM T_SysActionLog");
        program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 10.004);
        program("30.05.2003", "10:30:00", "11:00:00", "00:30:00", 5.006);
        const qint64 action = activity("30.05.2003", "10:55:00", "11:00:00");
        setOption("CalcProjectPrice", c.calcPrice);
        setOption("ProjectPrice", c.projectPrice);
        setFlag("CalcWithTimes", c.withTimes);
        setFlag(simple, c.linkedBy == simple);
        setFlag(continuous, c.linkedBy == continuous);
        CalculateActionTimes(false);
        EXPECT_EQ(values(action), c.expected) << c.name;
    }
}

TEST_F(Recalculation, AnActivityGathersOnlyTheProgramsOfItsDaySinceTheLastActivity) {
    program("29.05.2003", "22:00:00", "23:00:00", "01:00:00", 7);
    money("30.05.2003", 50);
    program("30.05.2003", "09:00:00", "09:30:00", "00:30:00", 1);
    money("30.05.2003", -20);
    program("30.05.2003", "09:30:00", "10:00:00", "00:30:00", 2);
    const qint64 first = activity("30.05.2003", "09:55:00", "10:00:00");
    const qint64 second = activity("30.05.2003", "10:10:00", "10:20:00");
    program("30.05.2003", "10:20:00", "11:00:00", "00:40:00", 4);
    const qint64 third = activity("30.05.2003", "11:05:00", "11:10:00");
    const qint64 after = program("30.05.2003", "12:00:00", "13:00:00", "01:00:00", 8);
    CalculateActionTimes(false);
    EXPECT_EQ(values(first), "09:00:00-10:00:00 01:00:00 3");
    // Right behind another activity: its own span, its own duration.
    EXPECT_EQ(values(second), "10:10:00-10:20:00 00:10:00 0");
    // From the first program's start to the last program's end.
    EXPECT_EQ(values(third), "10:20:00-11:00:00 00:40:00 4");
    EXPECT_EQ(values(after), "12:00:00-13:00:00 01:00:00 8");
    EXPECT_EQ(processed(after), "x");
    EXPECT_EQ(processed(second), "08:00:00 Uhr");
}

// An activity of the manual watch keeps its start, end and the length the watch measured under
// every option, in a run over the whole project and in one over its day alone: the program time
// before it on its day goes to no activity, that after it to the next one.
TEST_F(Recalculation, AnActivityOfTheWatchKeepsItsOwnTimesUnderEachOption) {
    struct Case {
        const char* name;
        double calcPrice;
        bool withTimes, linked;
        const char* watched;
        const char* next;
    };
    const Case cases[] = {
        {"priced off", 0, false, false, "10:20:00-10:20:31 00:00:31 0",
         "10:30:00-11:00:00 00:30:00 5"},
        {"rate, sum of durations", 60, false, false, "10:20:00-10:20:31 00:00:31 0.52",
         "10:30:00-11:00:00 00:30:00 30"},
        {"rate, start to end", 60, true, false, "10:20:00-10:20:31 00:00:31 0.52",
         "10:30:00-11:00:00 00:30:00 30"},
        {"linked", 60, false, true, "10:20:00-10:20:31 00:00:31 0.52",
         "10:55:00-11:00:00 00:05:00 5"},
    };
    for (const Case& c : cases) {
        for (const bool dayAlone : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dayAlone ? ", its day alone" : ""));
            db().execute("DELETE FROM T_SysActionLog");
            program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 10);
            const qint64 watched =
                activity("30.05.2003", "10:20:00", "10:20:31", "Entwurf", 0, "00:00:31");
            WatchedTimes::Mark(watched);
            program("30.05.2003", "10:30:00", "11:00:00", "00:30:00", 5);
            const qint64 next = activity("30.05.2003", "10:55:00", "11:00:00");
            setOption("CalcProjectPrice", c.calcPrice);
            setFlag("CalcWithTimes", c.withTimes);
            setFlag("LinkedTimesSimple", c.linked);
            if (dayAlone)
                mdlKernelExtensionsDesktop::CalculateActionTimesOnDays({"2003-05-30"}, false);
            else
                CalculateActionTimes(false);
            EXPECT_EQ(values(watched), c.watched);
            EXPECT_EQ(values(next), c.next);
        }
    }
}

// The times the watch noted go with the last activity over them, and stay while an undo can bring
// one back: deleted, it is watched again when the deletion is undone, and once the next step
// replaces that of the deletion, the same times booked anew by hand are calculated like any
// other activity's; set right by hand, the times the activity has now are noted, and those it
// had only while the step can go back to them.
TEST_F(Recalculation, TheWatchsTimesGoWithTheirActivityAndStayWhileItCanComeBack) {
    struct Case {
        const char* name;
        std::function<void(qint64)> change;
        bool undone;
        QStringList noted; // "start-end" of the times noted once the next step began
    };
    const auto deleted = [](qint64 key) {
        mdlMain::SetRollback(key, "del");
        CProjects().DeleteInProgramLog("Kunde", int(key), true);
    };
    const auto setRight = [](qint64 key) {
        mdlMain::SetRollback(key, "upd");
        CProjects().UpdateInProgramLog(key, "Entwurf", "30.05.2003", "10:20:00", "10:21:00",
                                       "00:01:00", 0, true);
    };
    const Case cases[] = {
        {"deleted", deleted, false, {}},
        {"deleted, undone", deleted, true, {"10:20:00 Uhr-10:20:31 Uhr"}},
        {"set right", setRight, false, {"10:20:00-10:21:00"}},
        {"set right, undone", setRight, true, {"10:20:00 Uhr-10:20:31 Uhr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        db().execute("DELETE FROM T_SysWatchedTimes");
        const qint64 before = program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 10);
        const qint64 watched =
            activity("30.05.2003", "10:20:00", "10:20:31", "Entwurf", 0, "00:00:31");
        WatchedTimes::Mark(watched);
        c.change(watched);
        if (c.undone)
            mdlMain::RollbackStep();
        EXPECT_EQ(WatchedTimes::IsWatched(watched), !c.noted.isEmpty());
        mdlMain::SetRollback(before, "upd"); // the next step
        EXPECT_EQ(noted(), c.noted);
        if (!c.noted.isEmpty())
            continue;
        const qint64 again = activity("30.05.2003", "10:20:00", "10:20:31", "Entwurf");
        CalculateActionTimes(false);
        EXPECT_EQ(values(again), "09:00:00-10:00:00 01:00:00 10");
    }
}

// Times of the watch's activity set right by hand and undone are the activity's again only
// through a redo. Another activity booked over them meanwhile, written as the editor writes it
// or filed as an import files it, takes none of them: it is calculated from the program time
// before it, and only the watch's own times stay noted.
TEST_F(Recalculation, TimesSetRightAndUndoneComeBackOnlyWithTheirActivity) {
    struct Case {
        const char* name;
        std::function<qint64()> next; // the step after the undo; the activity it booked, if any
        QStringList noted;
    };
    const auto written = [] {
        CProjects writer;
        writer.AddInProgramLog("Kunde", 0, "Handarbeit", "30.05.2003", "10:05:00", "", "", 0, true,
                               false);
        const qint64 key = qint64(CProjects().GetLastTKeyFromLog("Kunde"));
        writer.AddInProgramLog("Kunde", key, "Handarbeit", "", "", "10:10:00", "00:05:00", 0, true,
                               true);
        mdlMain::SetRollback(key, "ins");
        return key;
    };
    const auto imported = [] {
        BookingBatch batch("Kunde", 1);
        batch.add("Handarbeit", "30.05.2003", "10:05:00", "10:10:00", "00:05:00", 0, true);
        batch.finish();
        mdlMain::SetRollback(0, "cle");
        return qint64(CProjects().GetLastTKeyFromLog("Kunde"));
    };
    const auto redone = [] {
        mdlMain::RollbackStep();
        return qint64(0);
    };
    const QString watch = "10:20:00 Uhr-10:20:31 Uhr";
    const Case cases[] = {
        {"written", written, {watch}},
        {"imported", imported, {watch}},
        {"redone", redone, {watch, "10:05:00-10:10:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        db().execute("DELETE FROM T_SysWatchedTimes");
        program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 10);
        const qint64 watched =
            activity("30.05.2003", "10:20:00", "10:20:31", "Entwurf", 0, "00:00:31");
        WatchedTimes::Mark(watched);
        mdlMain::SetRollback(watched, "upd");
        CProjects().UpdateInProgramLog(watched, "Entwurf", "30.05.2003", "10:05:00", "10:10:00",
                                       "00:05:00", 0, true);
        mdlMain::RollbackStep();

        const qint64 booked = c.next();
        EXPECT_EQ(noted(), c.noted);
        CalculateActionTimes(false);
        if (booked == 0) {
            EXPECT_EQ(values(watched), "10:05:00-10:10:00 00:05:00 0");
            continue;
        }
        EXPECT_EQ(values(booked), "09:00:00-10:00:00 01:00:00 10");
        EXPECT_EQ(values(watched), "10:20:00-10:20:31 00:00:31 0");
    }
}

// Copied into another project whose day holds program time before it, an activity of the watch
// keeps its own times there too.
TEST_F(Recalculation, AnActivityOfTheWatchCopiedIntoAnotherProjectKeepsItsTimes) {
    const double target = addProject("Ziel");
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 10, target);
    const qint64 watched = activity("30.05.2003", "10:20:00", "10:20:31", "Entwurf", 0, "00:00:31");
    WatchedTimes::Mark(watched);
    ASSERT_TRUE(mdlMain::CopyMoveFromProgramlog(true, watched, "Kunde", "Ziel", true));
    mdlMain::sgActiveProject = "Ziel";
    CalculateActionTimes(false);
    const qint64 copy = db().scalar("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ? AND "
                                    "bAction = 1",
                                    {target})
                            .toLongLong();
    EXPECT_EQ(values(copy), "10:20:00-10:20:31 00:00:31 0");
}

// However the main list is sorted, the activities are worked out by date and end time.
TEST_F(Recalculation, TheStoredValuesDoNotDependOnTheListsOrder) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 first = activity("30.05.2003", "09:55:00", "10:00:00");
    program("30.05.2003", "10:00:00", "12:00:00", "02:00:00", 2);
    const qint64 second = activity("30.05.2003", "11:55:00", "12:00:00");
    program("31.05.2003", "08:00:00", "08:30:00", "00:30:00", 4);
    const qint64 third = activity("31.05.2003", "08:25:00", "08:30:00");
    const QStringList expected{"09:00:00-10:00:00 01:00:00 1", "10:00:00-12:00:00 02:00:00 2",
                               "08:00:00-08:30:00 00:30:00 4"};
    const std::pair<QString, bool> orders[] = {
        {"", true}, {"", false}, {"dAmount DESC", true}, {"sProgram", false}};
    for (const auto& [orderBy, ascending] : orders) {
        mdlMain::sgOrderBy = orderBy;
        mdlMain::bgDateASC = ascending;
        CalculateActionTimes(false);
        EXPECT_EQ((QStringList{values(first), values(second), values(third)}), expected)
            << orderBy.toStdString() << ascending;
    }
}

// A night shift keeps its times and its length and counts the program time of its night; the
// morning's activity counts what came after the night's end. A run over the night's day alone,
// or over the morning's, gives each the values of a run over every day.
TEST_F(Recalculation, ARunOverTheDayOfANightOrOfItsMorningReckonsBoth) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"every day", [] { CalculateActionTimes(false); }},
        {"the night's day",
         [] {
             const DayFilter day("29.05.2003");
             CalculateActionTimes(true);
         }},
        {"the morning",
         [] {
             const DayFilter day("30.05.2003");
             CalculateActionTimes(true);
         }},
        {"the night's day changed",
         [] { mdlKernelExtensionsDesktop::CalculateActionTimesOnDays({"2003-05-29"}, true); }},
        {"the morning changed",
         [] { mdlKernelExtensionsDesktop::CalculateActionTimesOnDays({"2003-05-30"}, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        program("29.05.2003", "20:00:00", "21:00:00", "01:00:00", 9);
        program("29.05.2003", "22:00:00", "23:59:59", "01:59:59", 2);
        program("30.05.2003", "00:00:00", "06:00:00", "06:00:00", 6);
        program("30.05.2003", "06:30:00", "07:00:00", "00:30:00", 0.5);
        const qint64 night = activity("29.05.2003", "22:00:00", "07:00:00", "Nacht");
        program("30.05.2003", "08:00:00", "09:00:00", "01:00:00", 1);
        const qint64 morning = activity("30.05.2003", "08:55:00", "09:00:00");
        c.run();
        EXPECT_EQ(values(night), "22:00:00-07:00:00 09:00:00 0");
        EXPECT_EQ(values(morning), "08:00:00-09:00:00 01:00:00 1");
    }
}

// A run that changes no value still stamps each activity with its own moment.
// Every activity of a run is stamped with its moment, the one whose values change and the one
// that stays as it was.
TEST_F(Recalculation, EveryActivityOfARunIsStampedChangedOrNot) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 kept = activity("30.05.2003", "09:55:00", "10:00:00");
    const qint64 changed = activity("30.05.2003", "10:55:00", "11:00:00");
    CalculateActionTimes(false);
    const QString calculated = values(kept);
    program("30.05.2003", "10:00:00", "10:30:00", "00:30:00", 2);
    fw::Clock::setSource([] { return QDateTime(QDate(2025, 6, 2), QTime(9, 30, 0)); });
    CalculateActionTimes(false);
    EXPECT_EQ(values(kept), calculated);
    EXPECT_EQ(values(changed), "10:00:00-10:30:00 00:30:00 2");
    EXPECT_EQ(processed(kept), "09:30:00 Uhr");
    EXPECT_EQ(processed(changed), "09:30:00 Uhr");
}

// A program booking gone from the middle of a span leaves the activity's start and end as they
// were and changes its time and amount, in the booking and in the sums the database keeps.
TEST_F(Recalculation, AProgramGoneFromTheMiddleChangesTimeAndAmountAlone) {
    ASSERT_TRUE(ActionLog::PrepareViews(db()));
    program("30.05.2003", "09:00:00", "09:30:00", "00:30:00", 1);
    const qint64 middle = program("30.05.2003", "09:30:00", "10:00:00", "00:30:00", 2);
    program("30.05.2003", "10:00:00", "11:00:00", "01:00:00", 4);
    const qint64 action = activity("30.05.2003", "10:55:00", "11:00:00");
    CalculateActionTimes(false);
    ASSERT_EQ(values(action), "09:00:00-11:00:00 02:00:00 7");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {middle});
    fw::Clock::setSource([] { return QDateTime(QDate(2025, 6, 2), QTime(9, 30, 0)); });
    CalculateActionTimes(false);
    EXPECT_EQ(values(action), "09:00:00-11:00:00 01:30:00 5");
    EXPECT_EQ(processed(action), "09:30:00 Uhr");
    const QString kept = QStringLiteral("SELECT TOTAL(iSeconds) || ' ' || TOTAL(iCents) FROM ") +
                         LogSumsTable::kTable + QStringLiteral(" WHERE bAction = 1");
    const QString counted = QStringLiteral("SELECT TOTAL(") + LogQuery::secondsOfTime() +
                            QStringLiteral(") || ' ' || TOTAL(") + LogQuery::centsOfAmount() +
                            QStringLiteral(") FROM T_SysActionLog WHERE bAction = 1");
    EXPECT_EQ(db().scalar(kept).toString(), db().scalar(counted).toString());
    EXPECT_EQ(db().scalar(counted).toString(), "5400.0 500.0");
}

TEST_F(Recalculation, FilteredOnlyTheBookingsUnderTheFilterAreReadAndRewritten) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 shown = activity("30.05.2003", "09:55:00", "10:00:00", "Planung A");
    program("31.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 hidden = activity("31.05.2003", "09:55:00", "10:00:00", "Sonstiges");
    mdlMain::sgFilterValue = "Planung*";
    CalculateActionTimes(true);
    // The program rows do not pass the text filter: the activity keeps its own times.
    EXPECT_EQ(values(shown), "09:55:00-10:00:00 00:05:00 0");
    EXPECT_EQ(processed(hidden), "x");
    CalculateActionTimes(false);
    EXPECT_EQ(values(hidden), "09:00:00-10:00:00 01:00:00 1");
}

TEST_F(Recalculation, TheWritersPriceRulesApplyToEveryRewrite) {
    addPrice("Planung", 120);
    addPrice("Pause", 500, true);
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 listed = activity("30.05.2003", "09:55:00", "10:00:00", "planung");
    program("30.05.2003", "10:00:00", "10:30:00", "00:30:00", 0);
    const qint64 ignored = activity("30.05.2003", "10:25:00", "10:30:00", "Pause");
    setOption("ProjectPrice", 10);
    CalculateActionTimes(false);
    EXPECT_EQ(values(listed), "09:00:00-10:00:00 01:00:00 120");
    // An ignored entry does not price; an amount of 0 takes the project's hourly price.
    EXPECT_EQ(values(ignored), "10:00:00-10:30:00 00:30:00 5");
}

TEST_F(Recalculation, AnActivitiesOnlyProjectIsRepricedFromItsOwnTimes) {
    const qint64 first = activity("30.05.2003", "09:00:00", "10:30:00", "Planung", 0, "01:00:00");
    const qint64 second = activity("31.05.2003", "14:00:00", "14:30:00", "Planung", 0, "00:15:00");
    setOption("CalcProjectPrice", 80);
    setOption("ProjectPrice", 50);
    CalculateActionTimes(false);
    EXPECT_EQ(values(first), "09:00:00-10:30:00 01:00:00 80");
    EXPECT_EQ(values(second), "14:00:00-14:30:00 00:15:00 20");
    // Start to end: the amount is left to the writer, which prices at the project price.
    setFlag("CalcWithTimes", true);
    CalculateActionTimes(false);
    EXPECT_EQ(values(first), "09:00:00-10:30:00 01:30:00 75");
    EXPECT_EQ(values(second), "14:00:00-14:30:00 00:30:00 25");
}

// A program booking an earlier version stored with a negative length across the night the clock
// is set back adds the time its row shows to the activity after it.
TEST_F(Recalculation, AProgramOfNegativeLengthAddsTheTimeItsRowShows) {
    const BerlinTime berlin;
    program("31.10.2027", "02:59:12", "02:01:41", "-1:02:29", 1);
    const qint64 action = activity("31.10.2027", "02:01:00", "02:01:41");
    setOption("CalcProjectPrice", 60);
    CalculateActionTimes(false);
    EXPECT_EQ(values(action), "02:59:12-02:01:41 00:02:29 2.48");
}

TEST_F(Recalculation, NothingChangesWithoutAnActiveProject) {
    program("30.05.2003", "09:00:00", "10:00:00", "01:00:00", 1);
    const qint64 action = activity("30.05.2003", "09:55:00", "10:00:00");
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet = "Gruppe";
    CalculateActionTimes(false);
    EXPECT_EQ(processed(action), "x");
}

} // namespace
