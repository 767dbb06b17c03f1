/*
 * Checks when a recording tick closes the running booking, when it opens the next and when it
 * leaves the log alone. The tests set the front through the probe and the time through the
 * fixture, then tick; a booking becomes visible as closed only after the tick that notices the
 * change. Results are read from the log's rows and from the control window's labels. The tests
 * with several cases empty the log and sgPreviousProcess after each one, so that the next case
 * starts with no running booking.
 */
#include "recording/RecordingFixture.h"

#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/BerlinTime.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using TickTest = RecordingFixture;

frmControlWindow& control() {
    return frmControlWindow::instance();
}

TEST_F(TickTest, EachChangeOfFrontClosesTheRunningBookingAndOpensTheNext) {
    // Quotes, an apostrophe, a semicolon and a double dash all mean something in SQL; the text
    // must come back from the log unchanged. Program and title are joined with " - ", while an
    // empty title leaves the program's name alone, as with xterm below.
    const QString letter = "gedit - Brief an Müller: \"Angebot\" l'été; --x.txt";
    probe->show("gedit", "Brief an Müller: \"Angebot\" l'été; --x.txt");
    tick();
    at(10, 0, 5);
    tick();
    EXPECT_EQ(control().lblProgramName->text(), letter);
    EXPECT_EQ(control().lblTime->text(), "00:00:05");
    at(10, 2, 0);
    probe->show("xterm", "");
    tick();
    EXPECT_EQ(control().lblTime->text(), "00:02:00"); // still the booking that this tick closes
    at(10, 2, 3);
    tick();
    EXPECT_EQ(control().lblTime->text(), "00:00:03");
    EXPECT_EQ(bookings(),
              (QList<Booking>{
                  {1, "Webseite", letter, "09.03.2026", "10:00:00 Uhr", "10:02:00 Uhr", "00:02:00"},
                  {2, "Webseite", "xterm", "09.03.2026", "10:02:00 Uhr", "", "00:00:00"}}));
}

TEST_F(TickTest, ATickWithoutChangeRunsNoStatement) {
    probe->show("gedit", "Brief");
    tick();
    // Discards the statements of the tick that opened the booking, so only the three unchanged
    // ticks are counted.
    statementsSince();
    for (int s = 1; s <= 3; ++s) {
        at(10, 0, s);
        tick();
    }
    EXPECT_EQ(statementsSince(), 0);
    EXPECT_EQ(bookings().size(), 1);
}

TEST_F(TickTest, ForceClosesAndReopensTheSameFront) {
    probe->show("gedit", "Brief");
    tick();
    at(10, 30, 0);
    // The front is still gedit, so only the force flag causes the change: the old booking ends and
    // the new one starts at the same 10:30:00.
    mdlMain::RecordCurrentProcess(true, QString());
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].endTime, "10:30:00 Uhr");
    EXPECT_EQ(rows[1].startTime, "10:30:00 Uhr");
    EXPECT_EQ(rows[1].endTime, "");
}

TEST_F(TickTest, FirstTickAfterLeavingTheFrontClosesNothingEvenWhenForced) {
    // This open row was not started by the recorder, and sgPreviousProcess is still empty from
    // SetUp. Even a forced call must therefore leave its end empty and just add a second row.
    db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, "
                 "sStartTime, sEndTime, sTime, bAction) VALUES (1, 1, 'alt', '09.03.2026', "
                 "'09:00:00 Uhr', '', '00:00:00', 0)");
    probe->show("gedit", "Brief");
    mdlMain::RecordCurrentProcess(true, QString());
    EXPECT_EQ(bookings()[0].endTime, "");
    EXPECT_EQ(bookings().size(), 2);
}

TEST_F(TickTest, TheProgramItselfInFrontClosesTheBookingAndKeepsTheLabels) {
    probe->show("gedit", "Brief");
    tick();
    at(10, 5, 0);
    // The third argument marks the front as this program's own window. The tick closes gedit's
    // booking but opens none, so one row remains.
    probe->show("kv-horatally", "KV-Horatally", true);
    tick();
    EXPECT_EQ(mdlMain::sgPreviousProcess, "Hortal");
    EXPECT_EQ(control().lblProgramName->text(), "gedit - Brief");
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].endTime, "10:05:00 Uhr");
}

TEST_F(TickTest, AProjectBooksOnlyTheProgramsItListsAndShowsNoTimeForOthers) {
    CProjects().SetLogAll("Webseite", false);
    // The listed text must be the joined form of program and title, since that is what gets
    // booked.
    CPrefs().AddProgram("gedit - Brief", 60, false, CProjects().GetProjectKey("Webseite"), false);
    probe->show("gedit", "Brief");
    tick();
    at(10, 1, 0);
    probe->show("xterm", "");
    tick(); // closes the listed booking, opens none for xterm
    // The time label is checked one tick later, because the tick that closes a booking can still
    // show that booking's time.
    at(10, 1, 1);
    tick();
    EXPECT_EQ(control().lblTime->text(), "");
    const QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text, "gedit - Brief");
    EXPECT_EQ(rows[0].endTime, "10:01:00 Uhr");
}

TEST_F(TickTest, OnlyTheTrackedBookingIsClosedNeverTheNewestOfTheLog) {
    probe->show("gedit", "Brief");
    tick();
    // An activity of another project was booked meanwhile; it is the newest row of the log.
    CProjects().AddNewProject("Andere");
    // Takes key 2, after gedit's key 1. Closing by the highest key would overwrite its 09:00:00
    // end with 10:10:00 and leave gedit's booking open.
    CProjects().AddInProgramLog("Andere", 0, "Besprechung", "09.03.2026", "08:00:00 Uhr",
                                "09:00:00 Uhr", "", 0, true, false);
    at(10, 10, 0);
    probe->show("xterm", "");
    tick();
    QList<Booking> rows = bookings();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].endTime, "10:10:00 Uhr");
    EXPECT_EQ(rows[1].endTime, "09:00:00 Uhr");
    EXPECT_EQ(rows[1].time, "00:00:00");

    // A running booking that was closed meanwhile (a repair) is not closed again.
    db().execute("UPDATE T_SysActionLog SET sEndTime = '10:15:00 Uhr', sTime = '00:05:00' "
                 "WHERE TKey = 3");
    // Row 3 is xterm's booking, opened at 10:10:00 and closed by the update after five minutes.
    // The tick at 10:20:00 still has xterm as its previous front, yet must not stretch the row to
    // ten minutes.
    at(10, 20, 0);
    probe->show("gedit", "Brief");
    tick();
    rows = bookings();
    EXPECT_EQ(rows[2].endTime, "10:15:00 Uhr");
    EXPECT_EQ(rows[2].time, "00:05:00");
}

TEST_F(TickTest, MidnightEndsTheBookingAtTheDaysLastSecondAndOpensTheNextOnTheNewDay) {
    probe->show("gedit", "Brief");
    at(23, 50, 0);
    tick();
    at(23, 59, 58);
    tick();
    // The first tick of the new day comes at 00:00:01. The old booking is cut at 23:59:59, which
    // makes 00:09:59 from 23:50:00, and the new one starts at the tick's own time, not at
    // midnight.
    setNow(QDateTime(QDate(2026, 3, 10), QTime(0, 0, 1)));
    tick();
    EXPECT_EQ(mdlMain::igActiveDay, 10);
    // A further tick on the new day shows that the change of day is handled once: the log still
    // holds two rows.
    at(0, 0, 2);
    tick();
    EXPECT_EQ(bookings(), (QList<Booking>{{1, "Webseite", "gedit - Brief", "09.03.2026",
                                           "23:50:00 Uhr", "23:59:59 Uhr", "00:09:59"},
                                          {2, "Webseite", "gedit - Brief", "10.03.2026",
                                           "00:00:01 Uhr", "", "00:00:00"}}));
}

// On the nights the clock changes a booking lasts the time that passed between its two moments,
// and the control window counts the same; the start and end texts stay the wall clock's.
TEST_F(TickTest, ABookingAcrossAClockChangeLastsTheTimeThatPassed) {
    const BerlinTime berlin;
    mdlMain::SaveOption(CProjects().GetProjectKey("Webseite"), "ProjectPrice", "Null", "Null",
                        "60");
    struct Case {
        const char *startUtc, *countedUtc, *endUtc;
        QString date, start, end;
    };
    // Both cases last 150 seconds in UTC. By the wall clock the March one would seem to take
    // 01:02:30, as 02:00 jumps to 03:00, and the October one would end 57:30 before it starts. The
    // middle moment is 75 seconds in, hence the label 00:01:15.
    const Case cases[] = {{"2027-03-28T00:59:11", "2027-03-28T01:00:26", "2027-03-28T01:01:41",
                           "28.03.2027", "01:59:11 Uhr", "03:01:41 Uhr"},
                          {"2027-10-31T00:59:11", "2027-10-31T01:00:26", "2027-10-31T01:01:41",
                           "31.10.2027", "02:59:11 Uhr", "02:01:41 Uhr"}};
    for (const Case& c : cases) {
        setNow(BerlinTime::fromUtc(c.startUtc));
        // Set to the case's own date, so that the first tick does not take it for a change of day.
        mdlMain::igActiveDay = now.date().day();
        probe->show("gedit", "Brief");
        tick();
        setNow(BerlinTime::fromUtc(c.countedUtc));
        tick();
        EXPECT_EQ(control().lblTime->text(), "00:01:15") << c.date.toStdString();
        setNow(BerlinTime::fromUtc(c.endUtc));
        probe->show("xterm", "");
        tick();
        const QList<Booking> rows = bookings();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], (Booking{rows[0].key, "Webseite", "gedit - Brief", c.date, c.start,
                                    c.end, "00:02:30"}));
        // At a price of 60 an hour, 150 seconds come to 60 × 150 / 3600 = 2.5; the amount follows
        // the time that passed, too.
        EXPECT_DOUBLE_EQ(
            db().scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = ?", {rows[0].key})
                .toDouble(),
            2.5);
        db().execute("DELETE FROM T_SysActionLog");
        mdlMain::sgPreviousProcess.clear();
    }
}

// The wall clock moves on while no time passes (the computer sleeps; the clock set by hand): the
// booking ends at the last tick before, and what is in front from the waking on is booked anew.
// A busy program whose tick comes late is no jump: its booking runs on.
TEST_F(TickTest, AJumpOfTheClockEndsTheBookingAtTheLastTickAndRecordingGoesOnFromThere) {
    // jumpSeconds moves the wall clock alone, passedSeconds moves both clocks. Sleeping overnight
    // from 22:00:40 gives 07:00:40 after the nine-hour jump and 07:00:41 after the second that
    // passed, where the new booking starts. The old one ends at 22:00:40, not at 23:59:59: the
    // jump takes precedence over the end of the day.
    struct Case {
        const char* name;
        QTime start;
        qint64 jumpSeconds, passedSeconds;
        QList<Booking> rows;
    };
    const QString brief = "gedit - Brief";
    const Case cases[] = {
        {"Schlaf über Nacht",
         QTime(22, 0),
         9 * 3600,
         1,
         {{0, "Webseite", brief, "09.03.2026", "22:00:00 Uhr", "22:00:40 Uhr", "00:00:40"},
          {0, "Webseite", brief, "10.03.2026", "07:00:41 Uhr", "07:00:51 Uhr", "00:00:10"}}},
        {"Schlaf 8 h",
         QTime(10, 0),
         8 * 3600,
         1,
         {{0, "Webseite", brief, "09.03.2026", "10:00:00 Uhr", "10:00:40 Uhr", "00:00:40"},
          {0, "Webseite", brief, "09.03.2026", "18:00:41 Uhr", "18:00:51 Uhr", "00:00:10"}}},
        {"Schlaf 1 min",
         QTime(10, 0),
         60,
         1,
         {{0, "Webseite", brief, "09.03.2026", "10:00:00 Uhr", "10:00:40 Uhr", "00:00:40"},
          {0, "Webseite", brief, "09.03.2026", "10:01:41 Uhr", "10:01:51 Uhr", "00:00:10"}}},
        {"Uhr vorgestellt",
         QTime(10, 0),
         2 * 3600,
         0,
         {{0, "Webseite", brief, "09.03.2026", "10:00:00 Uhr", "10:00:40 Uhr", "00:00:40"},
          {0, "Webseite", brief, "09.03.2026", "12:00:40 Uhr", "12:00:50 Uhr", "00:00:10"}}},
        {"Uhr zurückgestellt",
         QTime(10, 0),
         -3600,
         0,
         {{0, "Webseite", brief, "09.03.2026", "10:00:00 Uhr", "10:00:40 Uhr", "00:00:40"},
          {0, "Webseite", brief, "09.03.2026", "09:00:40 Uhr", "09:00:50 Uhr", "00:00:10"}}},
        {"Programm beschäftigt",
         QTime(10, 0),
         0,
         30,
         {{0, "Webseite", brief, "09.03.2026", "10:00:00 Uhr", "10:01:20 Uhr", "00:01:20"}}},
    };
    for (const Case& c : cases) {
        setNow(QDateTime(QDate(2026, 3, 9), c.start));
        // The overnight case moves on to the 10th, while each case starts on the 9th again.
        mdlMain::igActiveDay = 9;
        probe->show("gedit", "Brief");
        for (int s = 0; s <= 40; ++s, now = now.addSecs(1))
            tick();
        // The loop leaves the clock one second past its last tick; stepping back puts it at start
        // + 40 s, the end expected when the clock jumps.
        now = now.addSecs(-1);
        clockJumps(c.jumpSeconds);
        now = now.addSecs(c.passedSeconds);
        tick();
        // Ten more seconds pass before xterm closes the booking. The busy case thus runs on as one
        // booking of 40 + 30 + 10 seconds, 00:01:20.
        now = now.addSecs(10);
        probe->show("xterm", "");
        tick();
        QList<Booking> rows = bookings();
        rows.removeLast(); // xterm's, just opened
        // Keys are set to 0 to match the expected rows, since only texts and times matter here.
        for (Booking& row : rows)
            row.key = 0;
        EXPECT_EQ(rows, c.rows) << c.name;
        db().execute("DELETE FROM T_SysActionLog");
        mdlMain::sgPreviousProcess.clear();
    }
}

TEST_F(TickTest, WithoutAnActiveProjectNothingIsReadOrWritten) {
    mdlMain::sgActiveProject.clear();
    // A preset value shows that the tick returns before touching it; frontReads shows that not
    // even the desktop was asked.
    mdlMain::sgPreviousProcess = "mail";
    probe->show("gedit", "Brief");
    tick();
    EXPECT_EQ(control().lblProjectName->text(), "KV-Horatally");
    EXPECT_EQ(mdlMain::sgPreviousProcess, "mail");
    EXPECT_EQ(probe->frontReads, 0);
    EXPECT_TRUE(bookings().isEmpty());
}

TEST_F(TickTest, AnUnreadableFrontIsBookedUnderItsOwnText) {
    // A reachable desktop that gives neither program nor title still leads to a booking, unlike
    // the unreachable one in the next test.
    probe->show("", "");
    tick();
    EXPECT_EQ(bookings().value(0).text, "Kein aktives Programm/Dokument");
}

TEST_F(TickTest, WithoutADesktopNothingIsBookedAndOneLineSaysWhy) {
    probe->reachable = false;
    // Repeated ticks must keep the message in the label and still write no row.
    for (int s = 0; s < 3; ++s) {
        at(10, 0, s);
        tick();
    }
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_EQ(control().lblProgramName->text(), "Ohne X11 wird nichts aufgezeichnet");
}

} // namespace
