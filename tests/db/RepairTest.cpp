#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/LastRunningMoment.h"
#include "db/LogRows.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/BerlinTime.h"
#include "support/LocalZone.h"
#include "support/RegionScope.h"

#include <sqlcipher/sqlite3.h>

namespace {

class Repair : public LogRows {
protected:
    void SetUp() override {
        LogRows::SetUp();
        own = addProject("Eigenes");
        addPrice(own, "Finder", 60);
        addProject("Aktiv");
        setNow("2025-03-11T09:00:00");
    }
    qint64 running(const QString& date, const QString& start, const QString& text = "Finder") {
        return addRow({.projectKey = own,
                       .text = text,
                       .startDate = date,
                       .startTime = start,
                       .endTime = "",
                       .time = "00:00:00"});
    }
    // A commit of the program at that moment: it keeps the moment with the running booking.
    void committedAt(const QString& isoMoment, const QDateTime& runningStart = {}) {
        committedAt(QDateTime::fromString(isoMoment, Qt::ISODate), runningStart);
    }
    void committedAt(const QDateTime& moment, const QDateTime& runningStart) {
        LastRunningMoment::keep(db(), moment, runningStart);
        setNow("2025-03-12T07:00:00"); // the restart, a day later
    }
    QString endOf(qint64 key) { return column("T_SysActionLog", key, "sEndTime").toString(); }
    double amountOf(qint64 key) { return column("T_SysActionLog", key, "dAmount").toDouble(); }
    double own = 0;
};

TEST_F(Repair, StartClosesTheFirstRunningBookingByItsOwnProject) {
    const qint64 first = running("11.03.2025", "08:00:00 Uhr");
    const qint64 second = running("11.03.2025", "08:30:00 Uhr");
    committedAt("2025-03-11T09:00:00");
    CProjects().RepairAfterACrash();
    EXPECT_EQ(endOf(first), "09:00:00 Uhr");
    EXPECT_EQ(column("T_SysActionLog", first, "sTime"), "01:00:00");
    EXPECT_EQ(amountOf(first), 60);
    EXPECT_FALSE(column("T_SysActionLog", second, "TKey").isValid());
}

// The booking ends at the program's last commit, never at the restart: the time the program was
// not running is not booked.
TEST_F(Repair, StartEndsTheRunningBookingAtTheLastCommit) {
    struct Case {
        QString lastCommit, date, start, end;
    };
    const Case cases[] = {{"2025-03-11T09:00:00", "11.03.2025", "08:00:00 Uhr", "09:00:00 Uhr"},
                          // Committed after midnight: the booking's own day ends it.
                          {"2025-03-11T00:00:30", "10.03.2025", "23:00:00 Uhr", "23:59:59 Uhr"},
                          {"2025-03-11T09:00:00", "01.01.2025", "08:00:00 Uhr", "23:59:59 Uhr"},
                          // A moment from before the booking, and none at all, give it no time,
                          // and such a booking goes.
                          {"2025-03-11T07:00:00", "11.03.2025", "08:00:00 Uhr", ""},
                          {"2025-03-10T09:00:00", "11.03.2025", "08:00:00 Uhr", ""},
                          {"", "11.03.2025", "08:00:00 Uhr", ""}};
    for (const Case& c : cases) {
        const qint64 key = running(c.date, c.start);
        mdlMain::SaveOption(0, "LastRunningMoment", "Null", "Null", "Null");
        if (!c.lastCommit.isEmpty())
            committedAt(c.lastCommit);
        CProjects().RepairAfterACrash();
        EXPECT_EQ(endOf(key), c.end) << c.lastCommit.toStdString() << " " << c.date.toStdString();
        EXPECT_GE(amountOf(key), 0) << c.date.toStdString();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// A crash on the nights the clock changes: the booking ends at the last commit with the time that
// passed since its start, never with the wall clock's difference, and it is not lost.
TEST_F(Repair, ACrashAcrossAClockChangeBooksTheTimeThatPassed) {
    const BerlinTime berlin;
    struct Case {
        const char* name;
        QString date, start;
        const char *startedUtc, *committedUtc;
        QString end;
    };
    const Case cases[] = {
        {"the hour skipped", "28.03.2027", "01:59:11 Uhr", "2027-03-28T00:59:11",
         "2027-03-28T01:01:41", "03:01:41 Uhr"},
        {"the hour repeated", "31.10.2027", "02:59:11 Uhr", "2027-10-31T00:59:11",
         "2027-10-31T01:01:41", "02:01:41 Uhr"},
        // Only the kept start tells that it was the second 02:10 of the night.
        {"started in the repeated hour", "31.10.2027", "02:10:00 Uhr", "2027-10-31T01:10:00",
         "2027-10-31T01:12:30", "02:12:30 Uhr"},
    };
    for (const Case& c : cases) {
        const qint64 key = running(c.date, c.start);
        committedAt(BerlinTime::fromUtc(c.committedUtc), BerlinTime::fromUtc(c.startedUtc));
        CProjects().RepairAfterACrash();
        EXPECT_EQ(endOf(key), c.end) << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "sTime"), "00:02:30") << c.name;
        EXPECT_DOUBLE_EQ(amountOf(key), 2.5) << c.name;
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// Kept in Berlin, repaired at a start in another time zone: the end in the clock of the start,
// also across a clock change, and at the last second of the booking's own day past midnight.
TEST_F(Repair, AStartInAnotherTimeZoneEndsTheBookingInTheClockOfItsStart) {
    struct Case {
        const char *zone, *startedUtc, *committedUtc;
        QString date, start, end, time;
    };
    const Case cases[] = {
        {"Asia/Tokyo", "2027-03-28T00:59:11", "2027-03-28T01:01:41", "28.03.2027", "01:59:11 Uhr",
         "03:01:41 Uhr", "00:02:30"},
        {"America/New_York", "2026-12-16T22:58:00", "2026-12-16T23:00:30", "16.12.2026",
         "23:58:00 Uhr", "23:59:59 Uhr", "00:01:59"},
    };
    for (const Case& c : cases) {
        const qint64 key = running(c.date, c.start);
        {
            const BerlinTime berlin;
            committedAt(BerlinTime::fromUtc(c.committedUtc), BerlinTime::fromUtc(c.startedUtc));
        }
        const LocalZone zone(c.zone);
        CProjects().RepairAfterACrash();
        EXPECT_EQ(endOf(key), c.end) << c.zone;
        EXPECT_EQ(column("T_SysActionLog", key, "sTime"), c.time) << c.zone;
        db().execute("DELETE FROM T_SysActionLog");
    }
}

TEST_F(Repair, AClockWithOneDigitHoursClosesTheBookingsInsteadOfDroppingThem) {
    fw::Regional::Settings oneDigitHours = RegionScope::german();
    oneDigitHours.longTime = "H:mm:ss";
    const RegionScope region(oneDigitHours);
    const qint64 crashed = running("11.03.2025", "08:00:00 Uhr");
    committedAt("2025-03-11T09:00:00");
    CProjects().RepairAfterACrash();
    EXPECT_EQ(endOf(crashed), "09:00:00 Uhr");
    EXPECT_EQ(amountOf(crashed), 60);

    // A cost without a time of its own was booked at 8:15 while the booking ran.
    const qint64 key = running("11.03.2025", "08:00:00 Uhr");
    addRow({.projectKey = own,
            .startDate = "11.03.2025",
            .startTime = "-",
            .endTime = "-",
            .processingTime = "8:15:00 Uhr"});
    CProjects().UpdateZeroEntrysInLog();
    EXPECT_EQ(endOf(key), "08:15:00 Uhr");
    EXPECT_DOUBLE_EQ(amountOf(key), 15);
}

// Closed program bookings without time and amount go, each start again, also those written after
// the last start; a booking that differs in any of these stays.
TEST_F(Repair, StartRemovesEmptyProgramBookingsAndOrphans) {
    const qint64 cost = addRow({.projectKey = own, .endTime = "-", .time = "00:00:00"});
    const qint64 activity = addRow({.projectKey = own, .time = "00:00:00", .action = 1});
    const qint64 priced = addRow({.projectKey = own, .time = "00:00:00", .amount = 0.5});
    const qint64 timed = addRow({.projectKey = own, .time = "00:00:01", .amount = 0});
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const qint64 empty = addRow({.projectKey = own, .time = "00:00:00", .amount = 0});
        const qint64 orphan = addRow({.projectKey = 0, .amount = 5});
        CProjects().RepairAfterACrash();
        EXPECT_FALSE(column("T_SysActionLog", empty, "TKey").isValid());
        EXPECT_FALSE(column("T_SysActionLog", orphan, "TKey").isValid());
        for (const qint64 kept : {cost, activity, priced, timed})
            EXPECT_TRUE(column("T_SysActionLog", kept, "TKey").isValid()) << kept;
    }
}

TEST_F(Repair, ActivationClosesAtTheFollowingBookingWithinTheSameDay) {
    struct Case {
        const char* name;
        Row next;
        QString end;
        double amount;
    };
    const Case cases[] = {
        {"same day", {.startDate = "11.03.2025", .startTime = "08:30:00 Uhr"}, "08:30:00 Uhr", 30},
        {"next day",
         {.startDate = "12.03.2025", .startTime = "07:00:00 Uhr"},
         "23:59:59 Uhr",
         959.98},
        {"earlier", {.startDate = "11.03.2025", .startTime = "07:00:00 Uhr"}, "08:00:00 Uhr", 0},
        {"cost without time",
         {.startDate = "11.03.2025",
          .startTime = "-",
          .endTime = "-",
          .processingTime = "08:15:00 Uhr"},
         "08:15:00 Uhr",
         15},
    };
    for (const Case& c : cases) {
        const qint64 key = running("11.03.2025", "08:00:00 Uhr");
        Row next = c.next;
        next.projectKey = addProject("Anderes");
        ASSERT_EQ(addRow(next), key + 1);
        CProjects().UpdateZeroEntrysInLog();
        EXPECT_EQ(endOf(key), c.end) << c.name;
        EXPECT_DOUBLE_EQ(amountOf(key), c.amount) << c.name;
        db().execute("DELETE FROM T_SysActionLog");
        db().execute("DELETE FROM T_SysProjects WHERE sProject = 'Anderes'");
    }
}

// The following booking began at the first moment its time names after the running booking's
// start: on the night the clock is set back, in the second pass of the hour.
TEST_F(Repair, ActivationAcrossAClockChangeBooksTheTimeThatPassed) {
    const BerlinTime berlin;
    struct Case {
        const char* name;
        QString date, start, next;
    };
    const Case cases[] = {
        {"the hour skipped", "28.03.2027", "01:59:11 Uhr", "03:01:41 Uhr"},
        {"the hour repeated", "31.10.2027", "02:59:11 Uhr", "02:01:41 Uhr"},
    };
    for (const Case& c : cases) {
        const qint64 key = running(c.date, c.start);
        addRow({.projectKey = own, .startDate = c.date, .startTime = c.next});
        CProjects().UpdateZeroEntrysInLog();
        EXPECT_EQ(endOf(key), c.next) << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "sTime"), "00:02:30") << c.name;
        EXPECT_DOUBLE_EQ(amountOf(key), 2.5) << c.name;
        db().execute("DELETE FROM T_SysActionLog");
    }
}

TEST_F(Repair, ActivationDropsRunningBookingsThatNothingFollowed) {
    addRow({.projectKey = own, .text = "davor"});
    running("11.03.2025", "08:00:00 Uhr", "Mail eins");
    db().execute("INSERT INTO T_SysActionLog SELECT TKey + 5, sProcessingDate, sProcessingTime, "
                 "dProjectKey, 'Mail zwei', sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                 "bIgnoreProgram, bAction, daStartDate FROM T_SysActionLog WHERE sEndTime = ''");
    CDictionary().ParseAndAddWords("Mail eins Mail zwei", false);
    CProjects().UpdateZeroEntrysInLog();
    EXPECT_EQ(count("T_SysActionLog"), 1);
    EXPECT_EQ(count("T_SysDictionary", "sWord IN ('Mail', 'eins', 'zwei')"), 0);
}

// The running booking is found by its empty end, not among the log's closed program bookings.
TEST_F(Repair, ActivationFindsTheRunningBookingWithoutWalkingTheLog) {
    addRow({.projectKey = own});
    db().execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO T_SysActionLog SELECT i, sProcessingDate, sProcessingTime, "
                 "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                 "bIgnoreProgram, bAction, daStartDate FROM T_SysActionLog, n");
    const qint64 key = running("11.03.2025", "08:00:00 Uhr");
    addRow({.projectKey = own, .startDate = "11.03.2025", .startTime = "08:30:00 Uhr"});
    int steps = 0;
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* sum, void* statement, void*) {
            *static_cast<int*>(sum) += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement),
                                                           SQLITE_STMTSTATUS_VM_STEP, 1);
            return 0;
        },
        &steps);
    CProjects().UpdateZeroEntrysInLog();
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    EXPECT_EQ(endOf(key), "08:30:00 Uhr");
    EXPECT_LT(steps, 2000);
}

TEST_F(Repair, ManualModeDropsEveryRunningBooking) {
    addRow({.projectKey = own, .endTime = "", .action = 1});
    addRow({.projectKey = own});
    CProjects().DeleteEmptyEntrysInLog();
    EXPECT_EQ(count("T_SysActionLog"), 1);
}

} // namespace
