/*
 * Drives the series booking window frmAddEntrys through its own widgets and compares the rows
 * written, the figures shown and the messages raised. A test gets a window from open() or, already
 * filled in, from activity(), changes some fields, presses OK and then reads the log back with
 * bookings() or dates(). A window that refused OK stays open, so the loops dismiss it with
 * cmdBreak before the next round opens one. Tests that check prices save the hourly rate as
 * ProjectPrice before they open the window. Tests of undo first plant a booking and its undo step
 * with earlierStep() and check afterwards what became of both.
 */
#include "SeriesFixture.h"

#include "booking/DayCheckBox.h"
#include "booking/TypeRadioButton.h"
#include "booking/frmAddEntrys.h"
#include "calc/TextCompletion.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "support/AmountCases.h"
#include "support/BerlinTime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace mdlMain;

namespace {

// These strings are compared whole with lastMessage(), so a change of wording in the window has to
// be made here too.
const QString kPeriod = "Sie haben keinen gültigen Zeitraum angegeben!";
const QString kStart = "Sie haben keine sinvolle Startzeit eingegeben!";
const QString kText = "Bitte erfassen Sie einen Buchungstext!";
const QString kAmount = "Sie haben keinen gültigen Betrag angegeben!";
const QString kNoDay = "Sie haben keinen Tag gewählt! Bitte wählen Sie die Tage an denen "
                       "Buchungen eingetragen werden sollen!";
const QString kSet = "In einer Projektgruppe ist dies nicht möglich!";

// Counts from 1 with Sunday first, because the value goes straight into chkDay(): Dienstag is 3
// and has to be the third box. QDate::dayOfWeek() counts from Monday = 1, so its result cannot be
// used as a Day without conversion.
enum Day { Sonntag = 1, Montag, Dienstag, Mittwoch, Donnerstag, Freitag, Samstag };

// Adds to the shared fixture the steps that fill in and confirm the window. A reference returned
// by activity() belongs to one opening of the window; after it has closed, a test has to fetch a
// new one.
class SeriesWindowTest : public SeriesFixture {
protected:
    // A cost series of the amount: only then can the amount field take the focus.
    static void cost(frmAddEntrys& w, const QString& amount) {
        w.optType(1)->click();
        w.txtAmount->setText(amount);
    }
    // An activity series from 08:00:00 Uhr for one hour, ready for OK.
    frmAddEntrys& activity(const QString& from, const QString& to, QList<Day> days) {
        frmAddEntrys& w = open();
        w.txtFrom->setText(from);
        w.txtTo->setText(to);
        w.txtProgram->setPlainText("Projekttag");
        // Start, end and length are chosen to agree: 08:00:00 plus 01:00:00 is 09:00:00. A test
        // that sets just one of them leaves the three contradicting each other.
        w.txtStartTime->setText("08:00:00 Uhr");
        w.txtEndTime->setText("09:00:00 Uhr");
        w.txtTime->setText("01:00:00");
        // Boxes are ticked here but not cleared, which relies on open() giving a window without a
        // chosen day.
        for (Day day : days)
            w.chkDay(day)->setChecked(true);
        return w;
    }
    // Presses OK; true when the window closed.
    bool ok(frmAddEntrys& w) {
        // click() on a disabled button does nothing. A false result therefore means either a
        // refusal with a message or an OK that was disabled, and a test that must tell them apart
        // also looks at answers->count() or isEnabled().
        w.cmdAdd->click();
        return closed();
    }
    // Some booking of another project and its undo step, which a series must replace.
    double earlierStep() {
        CProjects().AddNewProject("Alt");
        CProjects().AddInProgramLog("Alt", 0, "alt", "02.03.2026", "10:00:00 Uhr", "", "", 0, true,
                                    false);
        // The key is read back as the last one of "Alt" and given to SetRollback(), so the undo
        // step points to this booking. Callers use the returned key to see whether the step is
        // still stored, or whether the booking survived RollbackStep().
        const double key = CProjects().GetLastTKeyFromLog("Alt");
        SetRollback(key, "ins");
        return key;
    }
    double stepKeys() { return scalar("SELECT COUNT(*) FROM T_SysRollbackTable"); }
};

TEST_F(SeriesWindowTest, OpensWithTheDefaults) {
    frmAddEntrys& w = open();
    EXPECT_EQ(w.windowTitle(), "Buchungen pro Tag im Projekt Serie anlegen");
    EXPECT_EQ(w.size(), QSize(438, 538));
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
    // Start and end open on the same time, which is why the length is 00:00:00 and the amount
    // 0,00. Comparing to the second works only because the time does not come from the running
    // clock.
    EXPECT_EQ(w.txtStartTime->text(), "14:05:09 Uhr");
    EXPECT_EQ(w.txtEndTime->text(), "14:05:09 Uhr");
    EXPECT_EQ(w.txtTime->text(), "00:00:00");
    EXPECT_EQ(w.txtAmount->text(), "0,00");
    EXPECT_TRUE(w.txtAmount->isEnabled());
    EXPECT_TRUE(w.txtFrom->text().isEmpty() && w.txtTo->text().isEmpty());
    EXPECT_TRUE(w.txtProgram->toPlainText().isEmpty());
    EXPECT_TRUE(w.optType(0)->isChecked());
    // The empty first entry makes the list index equal to the number of the check box, 1 to 7.
    const QStringList captions = {"",         "Sonntag",    "Montag",  "Dienstag",
                                  "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w.chkDay(i)->text(), captions[i]);
        EXPECT_FALSE(w.chkDay(i)->isChecked());
    }
    EXPECT_EQ(w.optType(2)->text(), "Ertrag");
    EXPECT_TRUE(w.cmdAdd->isDefault());

    // Entries of a cancelled window do not come back.
    w.txtProgram->setPlainText("weg");
    w.chkDay(Montag)->setChecked(true);
    w.optType(1)->click();
    w.cmdBreak->click();
    ASSERT_TRUE(closed());
    frmAddEntrys& again = open();
    EXPECT_TRUE(again.txtProgram->toPlainText().isEmpty());
    EXPECT_FALSE(again.chkDay(Montag)->isChecked());
    EXPECT_TRUE(again.optType(0)->isChecked());
    EXPECT_EQ(again.txtEndTime->text(), "14:05:09 Uhr");
}

TEST_F(SeriesWindowTest, WithASetActiveTheTitleNamesNoProjectAndOkRefuses) {
    // The globals are changed before the window opens because the title is made from the project
    // name. With the name empty, the blanks on both sides of it meet, hence the two blanks in the
    // expected title.
    sgActiveProject.clear();
    sgActiveProjectSet = "Gruppe";
    frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Montag});
    EXPECT_EQ(w.windowTitle(), "Buchungen pro Tag im Projekt  anlegen");
    EXPECT_FALSE(ok(w));
    EXPECT_EQ(lastMessage(), kSet);
    // Looks for rows with project key 0, so a booking written without a project would be noticed.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = 0"), 0);
}

// Both ends of the range count. A day is written when it lies in the range and its weekday is
// ticked, and the expected dates are in calendar order.
TEST_F(SeriesWindowTest, WritesOneBookingPerTickedDayOfTheRange) {
    struct Case {
        const char* name;
        QString from, to;
        QList<Day> days;
        QStringList written;
    };
    // In the case "year end", 30.12.2025 is a Tuesday. Wednesday 31.12.2025 and Friday 02.01.2026
    // are written, while Thursday 01.01.2026 between them is left out. "leap day" passes only if
    // 29.02.2028, a Tuesday, is visited between 28.02. and 01.03.
    const QList<Case> cases = {
        {"one day", "09.03.2026", "09.03.2026", {Montag}, {"09.03.2026"}},
        {"one day, not ticked", "09.03.2026", "09.03.2026", {Dienstag}, {}},
        {"month end",
         "30.01.2026",
         "02.02.2026",
         {Sonntag, Montag, Dienstag, Mittwoch, Donnerstag, Freitag, Samstag},
         {"30.01.2026", "31.01.2026", "01.02.2026", "02.02.2026"}},
        {"year end", "30.12.2025", "02.01.2026", {Mittwoch, Freitag}, {"31.12.2025", "02.01.2026"}},
        {"Sundays of two weeks",
         "09.03.2026",
         "22.03.2026",
         {Sonntag},
         {"15.03.2026", "22.03.2026"}},
        {"Mondays",
         "01.03.2026",
         "16.03.2026",
         {Montag},
         {"02.03.2026", "09.03.2026", "16.03.2026"}},
        {"leap day", "28.02.2028", "01.03.2028", {Dienstag}, {"29.02.2028"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the bookings of the previous round would turn up in dates().
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = activity(c.from, c.to, c.days);
        // The window has to close even in the case that writes nothing: a range without a ticked
        // weekday is accepted, whereas ticking no box at all is refused.
        ASSERT_TRUE(ok(w)) << lastMessage().toStdString();
        EXPECT_EQ(dates(), c.written);
    }
}

TEST_F(SeriesWindowTest, AnActivityRunsFromStartForTheDurationAndIsPricedByTheHour) {
    // The rate is 50 per hour, so 10 hours cost 500, 5 hours 250 and one and a half hours 75.
    SaveOption(project, "ProjectPrice", "Null", "Null", "50");
    struct Case {
        QString start, duration, end, time;
        double amount;
    };
    // The second case passes midnight: 20:00 plus five hours ends at 01:00, and the booking keeps
    // the start date 09.03.2026. The third gives the length as decimal hours: "1,5" is stored as
    // 01:30:00, and 08:00 moves on to 09:30.
    for (const Case& c : {Case{"08:00:00 Uhr", "10:00:00", "18:00:00 Uhr", "10:00:00", 500},
                          Case{"20:00:00 Uhr", "05:00:00", "01:00:00 Uhr", "05:00:00", 250},
                          Case{"08:00:00 Uhr", "1,5", "09:30:00 Uhr", "01:30:00", 75}}) {
        SCOPED_TRACE(c.duration.toStdString());
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = activity("09.03.2026", "09.03.2026", {Montag});
        w.txtStartTime->setText(c.start);
        // The end is first put on the start, so the end compared below has to come from the length
        // typed next.
        w.txtEndTime->setText(c.start);
        type(w.txtTime, c.duration);
        EXPECT_EQ(w.txtEndTime->text(), c.end);
        ASSERT_TRUE(ok(w)) << lastMessage().toStdString();
        // The last field of a Booking is true for activities; the tests of costs and revenues
        // expect false there.
        EXPECT_EQ(bookings(), QList<Booking>({{"Projekttag", "09.03.2026", c.start, c.end, c.time,
                                               c.amount, true}}));
    }
}

// A series over a night the clock changes books that day with the time that passed between its
// times, priced by the hour for it, as "Buchung hinzufügen" books the same span. The window shows
// what it books: the figures of the other days, and beside them those of the day that differs; for
// a series of that day alone, its own.
TEST_F(SeriesWindowTest, TheWindowShowsWhatItBooksOnTheDaysTheClockChanges) {
    // The expected figures need a clock that goes forward on 28.03.2027 and back on 31.10.2027.
    // The object has to be a named variable, since a temporary would be destroyed at the end of
    // its own statement.
    const BerlinTime berlin;
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    struct Stored {
        QString time;
        double amount;
    };
    struct Case {
        QString from, to;
        QList<Day> days;
        QString time, amount, otherTime, otherAmount;
        // Number of bookings expected. From 28.03.2027 to 31.10.2027 are 217 days or 31 weeks,
        // which makes 32 Sundays with both ends counted.
        int written;
        QMap<QString, Stored> differing; // by date; every other day: 02:00:00 for 120,00
    };
    // By the clock, 01:30 to 03:30 is two hours, 120 at the rate of 60. On 31.10.2027 the hour
    // from 02:00 runs twice, so three hours pass and cost 180. On 28.03.2027 the clock jumps from
    // 02:00 to 03:00, so one hour passes and costs 60. In the last case two days differ: the
    // labels name the first and end in an ellipsis.
    const QList<Case> cases = {
        {"31.10.2027",
         "31.10.2027",
         {Sonntag},
         "03:00:00",
         "180,00",
         "",
         "",
         1,
         {{"31.10.2027", {"03:00:00", 180}}}},
        {"28.03.2027",
         "28.03.2027",
         {Sonntag},
         "01:00:00",
         "60,00",
         "",
         "",
         1,
         {{"28.03.2027", {"01:00:00", 60}}}},
        {"30.10.2027",
         "01.11.2027",
         {Samstag, Sonntag, Montag},
         "02:00:00",
         "120,00",
         "am 31.10.2027: 03:00:00",
         "am 31.10.2027: 180,00",
         3,
         {{"31.10.2027", {"03:00:00", 180}}}},
        {"27.03.2027",
         "28.03.2027",
         {Samstag, Sonntag},
         "02:00:00",
         "120,00",
         "am 28.03.2027: 01:00:00",
         "am 28.03.2027: 60,00",
         2,
         {{"28.03.2027", {"01:00:00", 60}}}},
        {"28.03.2027",
         "31.10.2027",
         {Sonntag},
         "02:00:00",
         "120,00",
         "am 28.03.2027: 01:00:00 …",
         "am 28.03.2027: 60,00 …",
         32,
         {{"28.03.2027", {"01:00:00", 60}}, {"31.10.2027", {"03:00:00", 180}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + " - " + c.to).toStdString());
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = open();
        // The figures depend on the range and the ticked days as well as on the times, so all of
        // these are entered before the fields are compared.
        type(w.txtFrom, c.from);
        type(w.txtTo, c.to);
        for (Day day : c.days)
            tick(w, day);
        w.txtProgram->setPlainText("Projekttag");
        type(w.txtStartTime, "01:30:00");
        type(w.txtEndTime, "03:30:00");
        EXPECT_EQ(w.txtTime->text(), c.time);
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        EXPECT_EQ(w.lblOtherDaysTime->text(), c.otherTime);
        EXPECT_EQ(w.lblOtherDaysAmount->text(), c.otherAmount);
        // With more than one differing day the labels have room for the first only, so the tooltip
        // has to list each of them with its length and amount.
        if (c.differing.size() > 1) {
            EXPECT_EQ(w.lblOtherDaysTime->toolTip(),
                      "An Tagen der Zeitumstellung vergeht zwischen Start und Ende eine andere "
                      "Zeit. Gebucht wird:\n28.03.2027: 01:00:00, 60,00\n31.10.2027: 03:00:00, "
                      "180,00");
        }
        // A mouse click sends real press and release events, so the focus moves from the last
        // field to OK as it does for a user. click() would press the button without moving the
        // focus.
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        ASSERT_TRUE(closed()) << lastMessage().toStdString();
        const QList<Booking> written = bookings();
        // The count is asserted before the loop, because a loop over an empty list would compare
        // nothing and pass.
        ASSERT_EQ(written.size(), c.written);
        for (const Booking& b : written) {
            SCOPED_TRACE(b.date.toStdString());
            const Stored stored = c.differing.value(b.date, {"02:00:00", 120});
            EXPECT_EQ(b, (Booking{"Projekttag", b.date, "01:30:00 Uhr", "03:30:00 Uhr", stored.time,
                                  stored.amount, true}));
        }
    }
}

// The amount typed over the field as a user does: the field selects its text when it takes the
// focus, the typing replaces it.
void typeOver(QLineEdit* field, const QString& text) {
    // The reason matters: a QLineEdit selects its text when the focus comes by Tab. With the
    // default reason the old text would stay unselected and the keys would be added to it.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
}

// A night shift typed as the user types it: "Tätigkeit", the range, the start and the end typed
// with the keys, then Tab through "Jetzt" and "Zeit pro Tag" (or a click into "Zeit pro Tag"),
// "Montag" and OK clicked. The end he typed stays; each Monday is booked from 22:00 to 06:00 on
// the next morning for eight hours. A start that is no time keeps his end too, and OK stays
// disabled.
TEST_F(SeriesWindowTest, ANightShiftIsBookedToItsEndOnTheNextMorning) {
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    struct Case {
        const char* name;
        QString start;
        bool clickIntoTheLength; // else Tab through it
        QString shownStart, time, amount;
        bool refused;
    };
    // At 60 per hour the eight hours from 22:00 to 06:00 cost 480. In the refused case the typed
    // "830" is completed to 83:00:00, which is no time of day, so length and amount fall to zero
    // and OK is disabled.
    const QList<Case> cases = {
        {"Tab", "22:00:00", false, "22:00:00 Uhr", "08:00:00", "480,00", false},
        {"click", "22:00:00", true, "22:00:00 Uhr", "08:00:00", "480,00", false},
        {"refused", "830", false, "83:00:00 Uhr", "00:00:00", "0,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = open();
        // The point lies near the left edge, where the button and its caption are. By default the
        // click would go to the middle of the widget, which can lie outside the part a radio
        // button reacts to.
        QTest::mouseClick(w.optType(0), Qt::LeftButton, {}, QPoint(6, 10));
        type(w.txtFrom, "15.03.2027");
        type(w.txtTo, "29.03.2027");
        w.txtProgram->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.txtProgram, "Nachtdienst");
        typeOver(w.txtStartTime, c.start);
        // The keys walk the real tab order: from the start field to a button and from there to the
        // end field. The second key goes to focused(), as the button is not named here; a changed
        // tab order fails at the assertion below.
        QTest::keyClick(w.txtStartTime, Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(focused(), w.txtEndTime);
        // typeOver() is not needed here: the field got the focus by Tab, so its text is already
        // selected and the keys replace it.
        QTest::keyClicks(w.txtEndTime, "06:00:00");
        QTest::keyClick(w.txtEndTime, Qt::Key_Tab);
        ASSERT_EQ(focused(), w.cmdEndTimeNow);
        if (c.clickIntoTheLength) {
            QTest::mouseClick(w.txtTime, Qt::LeftButton);
        } else {
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), w.txtTime);
        // The day is chosen only after the focus has reached the length field without anything
        // being typed there. Passing through that field must not replace the end typed before.
        tick(w, Montag);
        EXPECT_EQ(w.txtStartTime->text(), c.shownStart);
        EXPECT_EQ(w.txtEndTime->text(), "06:00:00 Uhr");
        EXPECT_EQ(w.txtTime->text(), c.time);
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        EXPECT_EQ(w.cmdAdd->isEnabled(), !c.refused);
        // In the refused case OK is disabled, so this click must have no effect; the checks below
        // confirm that the typed end is still there and nothing was booked.
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        if (c.refused) {
            EXPECT_EQ(w.txtEndTime->text(), "06:00:00 Uhr");
            EXPECT_TRUE(bookings().isEmpty());
            w.cmdBreak->click();
            ASSERT_TRUE(closed());
            continue;
        }
        ASSERT_TRUE(closed()) << lastMessage().toStdString();
        QList<Booking> expected;
        // The last Monday is also the last day of the range. It is booked in full although its
        // shift ends on 30.03.2027, because the range limits the start dates only.
        for (const char* date : {"15.03.2027", "22.03.2027", "29.03.2027"})
            expected << Booking{"Nachtdienst", date, "22:00:00 Uhr", "06:00:00 Uhr", "08:00:00",
                                480,           true};
        EXPECT_EQ(bookings(), expected);
    }
}

// A length typed into "Zeit pro Tag" and OK pressed with Return in that field: the end moves to the
// next morning before the series is booked.
TEST_F(SeriesWindowTest, ALengthTypedLastIsBookedWhenReturnPressesOk) {
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    frmAddEntrys& w = open();
    // The range covers a Monday and a Tuesday with Monday ticked, so exactly one booking is
    // expected, dated by the evening on which the shift begins.
    type(w.txtFrom, "15.03.2027");
    type(w.txtTo, "16.03.2027");
    tick(w, Montag);
    w.txtProgram->setPlainText("Nachtdienst");
    type(w.txtStartTime, "22:00");
    // typeOver() leaves the focus in the field, so Return arrives while the length is still being
    // edited. The "8" has to be taken as eight hours first: 22:00 moves on to 06:00, and 8 * 60
    // gives 480.
    typeOver(w.txtTime, "8");
    // Return in a line edit reaches OK because OK is the default button of the window.
    QTest::keyClick(w.txtTime, Qt::Key_Return);
    ASSERT_TRUE(closed()) << lastMessage().toStdString();
    EXPECT_EQ(bookings(), QList<Booking>({{"Nachtdienst", "15.03.2027", "22:00:00 Uhr",
                                           "06:00:00 Uhr", "08:00:00", 480, true}}));
}

// Night shifts on Saturdays into the nights the clock changes: the window shows eight hours and
// names the night that lasts seven or nine, and books each night as long as it lasted.
TEST_F(SeriesWindowTest, ANightShiftSeriesShowsAndBooksTheNightsTheClockChanges) {
    const BerlinTime berlin;
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    struct Case {
        QString from, to, other, otherAmount, differingDate, differingTime;
        double differingAmount;
    };
    // Each range holds three Saturdays. The shift of 27.03.2027 runs into the Sunday on which an
    // hour is dropped, so it lasts seven hours and costs 420; that of 30.10.2027 gains an hour,
    // nine in all for 540. The differing night is named by the Saturday it starts on, not by the
    // Sunday of the change.
    for (const Case& c : {Case{"20.03.2027", "03.04.2027", "am 27.03.2027: 07:00:00",
                               "am 27.03.2027: 420,00", "27.03.2027", "07:00:00", 420},
                          Case{"23.10.2027", "06.11.2027", "am 30.10.2027: 09:00:00",
                               "am 30.10.2027: 540,00", "30.10.2027", "09:00:00", 540}}) {
        SCOPED_TRACE(c.from.toStdString());
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = open();
        type(w.txtFrom, c.from);
        type(w.txtTo, c.to);
        tick(w, Samstag);
        w.txtProgram->setPlainText("Nachtdienst");
        type(w.txtStartTime, "22:00");
        type(w.txtEndTime, "06:00");
        // The main fields keep the ordinary night of eight hours, as two of the three nights last
        // that long; the exception appears only in the labels beside them.
        EXPECT_EQ(w.txtTime->text(), "08:00:00");
        EXPECT_EQ(w.txtAmount->text(), "480,00");
        EXPECT_EQ(w.lblOtherDaysTime->text(), c.other);
        EXPECT_EQ(w.lblOtherDaysAmount->text(), c.otherAmount);
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        ASSERT_TRUE(closed()) << lastMessage().toStdString();
        const QList<Booking> written = bookings();
        ASSERT_EQ(written.size(), 3);
        for (const Booking& b : written) {
            SCOPED_TRACE(b.date.toStdString());
            const bool differs = b.date == c.differingDate;
            EXPECT_EQ(b, (Booking{"Nachtdienst", b.date, "22:00:00 Uhr", "06:00:00 Uhr",
                                  differs ? c.differingTime : "08:00:00",
                                  differs ? c.differingAmount : 480, true}));
        }
    }
}

// Costs are stored positive and revenues negative, without times: the type shown as chosen
// decides, whatever sign the amount has, typed before the type was chosen or over the field after.
TEST_F(SeriesWindowTest, CostsArePositiveAndRevenuesNegativeWhateverSignIsTyped) {
    struct Case {
        int type;
        QString typed;
        bool typedOver;
        double stored;
    };
    // Amounts are read with either decimal mark and with thousands marks. A program of the text
    // in the project's list does not price money.
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES (900, ?, "
                 "'projekttag', 80)",
                 {project});
    // A point can be either mark: "2.50" is read as 2.5, but in "1.233,33" it separates thousands
    // and the value is 1233.33. "0,005" is rounded away from zero to one cent and stored as -0.01
    // because it is a revenue.
    for (const Case& c :
         {Case{1, "12,50", false, 12.5}, Case{2, "12,50", false, -12.5},
          Case{1, "2.50", false, 2.5}, Case{2, "1.233,33", false, -1233.33},
          Case{2, "50", true, -50}, Case{2, "-50", true, -50}, Case{1, "-50", true, 50},
          Case{1, "50", true, 50}, Case{2, "0,005", true, -0.01}, Case{2, "  12,50", false, -12.5},
          Case{1, " -20 ", false, 20}}) {
        SCOPED_TRACE((c.type == 2 ? "Ertrag " : "Kosten ") + c.typed.toStdString());
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = activity("09.03.2026", "10.03.2026", {Montag, Dienstag});
        if (c.typedOver) {
            w.optType(c.type)->click();
            typeOver(w.txtAmount, c.typed);
            // The field has to show the text just as typed, even "-50" for a cost or "0,005". Sign
            // and rounding are therefore settled later, when the booking is written.
            ASSERT_EQ(w.txtAmount->text(), c.typed);
        } else {
            w.txtAmount->setText(c.typed);
            w.optType(c.type)->click();
        }
        ASSERT_TRUE(ok(w)) << lastMessage().toStdString();
        // The times that activity() filled in are not stored. Both rows carry 14:05:09 as start, a
        // dash as end and no length.
        EXPECT_EQ(
            bookings(),
            QList<Booking>(
                {{"Projekttag", "09.03.2026", "14:05:09 Uhr", "-", "00:00:00", c.stored, false},
                 {"Projekttag", "10.03.2026", "14:05:09 Uhr", "-", "00:00:00", c.stored, false}}));
    }
}

// An amount beyond the limit is refused with a message naming it, the window and its entries
// stay; every other one is stored once rounded to the cent.
TEST_F(SeriesWindowTest, AnAmountBeyondTheLimitIsRefusedAndOthersAreStoredToTheCent) {
    for (const AmountCases::Typed& c : AmountCases::kTyped) {
        SCOPED_TRACE(c.typed);
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = activity("09.03.2026", "10.03.2026", {Montag, Dienstag});
        // A leading minus selects revenue, since only revenues are stored negative; with type 1 a
        // negative expected value could not come back.
        w.optType(c.typed[0] == '-' ? 2 : 1)->click();
        typeOver(w.txtAmount, c.typed);
        const int before = answers->count();
        if (c.refused) {
            // A window that closed against expectation is recorded as a failure and the round ends
            // there, because the checks below use the fields of a window that is still open. The
            // remaining amounts are still tested.
            if (ok(w)) {
                ADD_FAILURE() << "stored " << bookings().size() << " bookings";
                continue;
            }
            // Exactly one message may appear; the count taken before pressing OK keeps messages of
            // earlier rounds out of the comparison.
            EXPECT_EQ(answers->count(), before + 1);
            EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(AmountCases::kLimitNamed)))
                << lastMessage().toStdString();
            EXPECT_EQ(focused(), w.txtAmount);
            EXPECT_EQ(w.txtAmount->text(), c.typed);
            EXPECT_TRUE(bookings().isEmpty());
            w.cmdBreak->click();
            ASSERT_TRUE(closed());
            continue;
        }
        ASSERT_TRUE(ok(w)) << lastMessage().toStdString();
        // An accepted amount has to pass without any message, even when it is rounded.
        EXPECT_EQ(answers->count(), before);
        ASSERT_EQ(bookings().size(), 2);
        EXPECT_DOUBLE_EQ(bookings()[0].amount, c.stored);
        EXPECT_DOUBLE_EQ(bookings()[1].amount, c.stored);
    }
}

// OK clicked with the mouse, which takes the focus from the amount: a text that is no amount is
// refused and stays in the field, nothing is booked; blanks around an amount are read as that
// amount.
TEST_F(SeriesWindowTest, AnAmountThatIsNoNumberIsRefusedAndBlanksAroundOneAreRead) {
    // Both tables go into one list with a flag: false marks texts that must be refused, true marks
    // texts that must be read as 12.5 despite their blanks.
    QList<std::pair<const char*, bool>> cases;
    for (const char* typed : AmountCases::kNoAmount)
        cases.append({typed, false});
    for (const char* typed : AmountCases::kPadded)
        cases.append({typed, true});
    for (const auto& [typed, read] : cases) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        db().execute("DELETE FROM T_SysActionLog");
        frmAddEntrys& w = activity("09.03.2026", "10.03.2026", {Montag, Dienstag});
        w.optType(1)->click();
        w.txtAmount->setFocus(Qt::TabFocusReason);
        // Tab focus has selected the old amount, and Delete removes it. Typing alone would not do
        // for an empty text: no key would be sent and the old amount would stay.
        QTest::keyClick(w.txtAmount, Qt::Key_Delete);
        QTest::keyClicks(w.txtAmount, typed);
        const int before = answers->count();
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        if (read) {
            ASSERT_TRUE(closed()) << lastMessage().toStdString();
            ASSERT_EQ(bookings().size(), 2);
            EXPECT_DOUBLE_EQ(bookings()[0].amount, 12.5);
            EXPECT_DOUBLE_EQ(bookings()[1].amount, 12.5);
            continue;
        }
        // Asserted rather than expected, because the lines below read fields of the window and
        // need it open.
        ASSERT_FALSE(closed()) << "stored " << bookings().size() << " bookings";
        EXPECT_EQ(answers->count(), before + 1);
        EXPECT_EQ(lastMessage(), kAmount);
        EXPECT_EQ(w.txtAmount->text(), typed);
        EXPECT_TRUE(bookings().isEmpty());
        w.cmdBreak->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(SeriesWindowTest, TheComputedDayAmountIsStoredWhole) {
    SaveOption(project, "ProjectPrice", "Null", "Null", "100");
    frmAddEntrys& w = activity("09.03.2026", "09.03.2026", {Montag});
    // From midnight to 12:20 are twelve and a third hours, which at 100 per hour make 1233.33
    // after rounding. The amount shown has a thousands point, and reading it back must not take
    // that point for a decimal mark.
    w.txtStartTime->setText("00:00:00 Uhr");
    type(w.txtEndTime, "12:20:00");
    EXPECT_EQ(w.txtAmount->text(), "1.233,33");
    ASSERT_TRUE(ok(w));
    ASSERT_EQ(bookings().size(), 1);
    EXPECT_DOUBLE_EQ(bookings()[0].amount, 1233.33);
}

TEST_F(SeriesWindowTest, OneUndoRemovesExactlyTheSeries) {
    const double older = earlierStep();
    frmAddEntrys& w = activity("09.03.2026", "15.03.2026", {Montag, Mittwoch, Freitag});
    ASSERT_TRUE(ok(w));
    // Asserting the three dates first proves that there is something to undo; otherwise the empty
    // list below would mean nothing.
    ASSERT_EQ(dates(), QStringList({"09.03.2026", "11.03.2026", "13.03.2026"}));
    RollbackStep();
    EXPECT_TRUE(bookings().isEmpty());
    // The older booking belongs to "Alt" and is looked up by its key, because bookings() does not
    // list it. It has to survive, as the undo step of the series took the place of its own.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE TKey = " + QString::number(older)),
              1);
}

TEST_F(SeriesWindowTest, ASeriesOfUntickedDaysWritesNothingAndKeepsTheEarlierUndoStep) {
    const double older = earlierStep();
    // The range runs from Monday to Friday and only the weekend is ticked, so there is nothing to
    // write, yet the window closes as after a success.
    frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Samstag, Sonntag});
    EXPECT_TRUE(ok(w));
    EXPECT_TRUE(bookings().isEmpty());
    // The stored key is still that of the older booking, so the step may be replaced only once a
    // booking has really been written.
    EXPECT_EQ(scalar("SELECT TKey FROM T_SysRollbackTable"), older);
}

TEST_F(SeriesWindowTest, ARefusedRecordEndsTheSeriesAndOnlyWrittenBookingsAreUndone) {
    // Runs once as an activity and once as a cost, so that both ways of writing a booking are
    // shown to stop at the first failure.
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        db().execute("DELETE FROM T_SysActionLog");
        const double older = earlierStep();
        // The trigger makes the database abort the insert for Wednesday 11.03.2026. Monday is
        // written before it, and Friday, which the trigger would let through, must not be written
        // after it.
        db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_SysActionLog "
                     "WHEN NEW.sStartDate = '11.03.2026' BEGIN SELECT RAISE(ABORT, 'nein'); END");
        frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Montag, Mittwoch, Freitag});
        w.optType(type)->click();
        w.txtAmount->setText("5");
        // The window closes although a record was refused: a failure of the database does not
        // bring the user back to the entries as a refused entry does.
        EXPECT_TRUE(ok(w));
        // Dropped within the round, because the next one creates a trigger of the same name.
        db().execute("DROP TRIGGER refuse");
        EXPECT_EQ(dates(), QStringList({"09.03.2026"}));
        // One undo takes back Monday, the only booking written, and leaves the older one of "Alt"
        // alone.
        RollbackStep();
        EXPECT_TRUE(bookings().isEmpty());
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE TKey = " + QString::number(older)),
            1);
    }
}

TEST_F(SeriesWindowTest, ARefusalOnTheFirstDayKeepsTheEarlierUndoStep) {
    const double older = earlierStep();
    // Here the condition is the project key, so the very first insert of the series fails. The
    // booking of "Alt" was made before the trigger exists and has another key.
    db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_SysActionLog "
                 "WHEN NEW.dProjectKey = " +
                 QString::number(project) + " BEGIN SELECT RAISE(ABORT, 'nein'); END");
    frmAddEntrys& w = activity("09.03.2026", "10.03.2026", {Montag, Dienstag});
    w.optType(1)->click();
    w.txtAmount->setText("5");
    EXPECT_TRUE(ok(w));
    EXPECT_TRUE(bookings().isEmpty());
    // Since no booking was written, the undo step must still be the one from before the series.
    EXPECT_EQ(scalar("SELECT TKey FROM T_SysRollbackTable"), older);
}

TEST_F(SeriesWindowTest, EachRefusalShowsItsMessageMovesTheFocusAndKeepsTheEntries) {
    struct Case {
        const char* name;
        std::function<void(frmAddEntrys&)> change;
        QString message;
        std::function<QWidget*(frmAddEntrys&)> focus; // null: the focus stays on OK
    };
    // A missing last date and a range that runs backwards, 14.03. to 13.03.2026, both lead to the
    // first date field, just as a missing start date does.
    const QList<Case> cases = {
        {"no start date", [](frmAddEntrys& w) { w.txtFrom->clear(); }, kPeriod,
         [](frmAddEntrys& w) { return w.txtFrom; }},
        {"no last date", [](frmAddEntrys& w) { w.txtTo->clear(); }, kPeriod,
         [](frmAddEntrys& w) { return w.txtFrom; }},
        {"range backwards", [](frmAddEntrys& w) { w.txtFrom->setText("14.03.2026"); }, kPeriod,
         [](frmAddEntrys& w) { return w.txtFrom; }},
        {"start unusable", [](frmAddEntrys& w) { w.txtStartTime->setText("83:00:00 Uhr"); }, kStart,
         [](frmAddEntrys& w) { return w.txtStartTime; }},
        {"no text", [](frmAddEntrys& w) { w.txtProgram->clear(); }, kText,
         [](frmAddEntrys& w) { return w.txtProgram; }},
        {"blanks for text", [](frmAddEntrys& w) { w.txtProgram->setPlainText("   "); }, kText,
         [](frmAddEntrys& w) { return w.txtProgram; }},
        {"letters in the amount", [](frmAddEntrys& w) { cost(w, "12 Euro"); }, kAmount,
         [](frmAddEntrys& w) { return w.txtAmount; }},
        {"empty amount", [](frmAddEntrys& w) { cost(w, ""); }, kAmount,
         [](frmAddEntrys& w) { return w.txtAmount; }},
        {"amount of two decimal marks", [](frmAddEntrys& w) { cost(w, "1,2,3"); }, kAmount,
         [](frmAddEntrys& w) { return w.txtAmount; }},
        {"no day", [](frmAddEntrys& w) { w.chkDay(Montag)->setChecked(false); }, kNoDay, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round begins with entries that OK would accept, so the single change made next is
        // the only reason for the refusal.
        frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Montag});
        c.change(w);
        // The focus is put on OK beforehand, so that its move to the faulty field can be seen.
        // Without a chosen day it has to stay there.
        w.cmdAdd->setFocus();
        // Text and amount are noted after the change, since the faulty entries themselves have to
        // be kept too.
        const QString text = w.txtProgram->toPlainText();
        const QString amount = w.txtAmount->text();
        const int before = answers->count();
        EXPECT_FALSE(ok(w));
        EXPECT_EQ(answers->count(), before + 1);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(focused(), c.focus ? c.focus(w) : w.cmdAdd);
        EXPECT_TRUE(bookings().isEmpty());
        EXPECT_EQ(w.txtProgram->toPlainText(), text);
        EXPECT_EQ(w.txtAmount->text(), amount);
        // Monday has to stay ticked, except in the case whose change was to untick it.
        EXPECT_TRUE(w.chkDay(Montag)->isChecked() || c.message == kNoDay);
        w.cmdBreak->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(SeriesWindowTest, AnUnreadableDurationDisablesOkSilently) {
    frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Montag});
    // The text is set without typing, so the window has to find the unreadable length when OK is
    // pressed. It then resets the length to 00:00:00 and disables OK instead of showing a message.
    w.txtTime->setText("abc");
    EXPECT_FALSE(ok(w));
    EXPECT_EQ(answers->count(), 0);
    EXPECT_EQ(w.txtTime->text(), "00:00:00");
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_TRUE(bookings().isEmpty());
    // The next usable time check enables OK again.
    w.cmdEndTimeNow->click();
    EXPECT_TRUE(w.cmdAdd->isEnabled());
}

TEST_F(SeriesWindowTest, TheTextIsTrimmedAndLosesAnAcceptKeysCharacter) {
    frmAddEntrys& w = activity("09.03.2026", "09.03.2026", {Montag});
    // Trimming alone would not be enough: character 16 is no white space, so it would stay at the
    // end and protect the blank before it. The expected text has lost both.
    w.txtProgram->setPlainText(QString("  Besprechung mit Kunde ") + QChar(16));
    w.completion->bInsertedFromDic = true;
    ASSERT_TRUE(ok(w));
    ASSERT_EQ(bookings().size(), 1);
    EXPECT_EQ(bookings()[0].text, "Besprechung mit Kunde");
}

TEST_F(SeriesWindowTest, EscapeCancelsAndWritesNothing) {
    frmAddEntrys& w = activity("09.03.2026", "13.03.2026", {Montag});
    w.txtFrom->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers at once, so the event may live on the stack. The key goes to a field,
    // not to the window, and has to find its way up from there to cancel.
    QApplication::sendEvent(w.txtFrom, &escape);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(bookings().isEmpty());
}

} // namespace
