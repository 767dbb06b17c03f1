/*
 * Checks how the entry fields of the series window react when they are left, stepped by the
 * arrows, set by "Jetzt" or switched by type, and how duration, amount and the OK button follow.
 * Most tests fill a field with the inherited type(), whose last step moves the focus to the
 * booking text, because leaving a field is what normalises it. Values written with setText() skip
 * that step and are therefore given in their finished form, or deliberately wrong. SetUp() sets a
 * project price of 50, so one hour costs 50,00 unless a test changes the rate.
 */
#include "SeriesFixture.h"

#include "booking/DayCheckBox.h"
#include "booking/TypeRadioButton.h"
#include "booking/frmAddEntrys.h"
#include "db/CPrefs.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/UpDownArrows.h"
#include "support/BerlinTime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace mdlMain;

namespace {

const QString kStart = "Sie haben keine sinvolle Startzeit eingegeben!";

class SeriesFieldsTest : public SeriesFixture {
protected:
    void SetUp() override {
        SeriesFixture::SetUp();
        SaveOption(project, "ProjectPrice", "Null", "Null", "50");
    }
    // Sends the press alone, without a release or any text, which is enough for keys that move the
    // focus.
    void press(QWidget* field, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
    }
    // A click as the mouse gives it, so the button's focus policy takes part.
    static void clickWithMouse(QAbstractButton* button) {
        const QPointF at = button->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
    }
    // Holds the clock at the given time on 9 March 2026. The time is captured by value, because
    // the source is still called after this method has returned.
    void setClock(QTime time) {
        fw::Clock::setSource([time] { return QDateTime(QDate(2026, 3, 9), time); });
    }
};

TEST_F(SeriesFieldsTest, DateFieldsAreNormalisedOrSilentlyEmptied) {
    frmAddEntrys& w = open();
    struct Case {
        QString typed, shown;
    };
    // A lone day is completed with the clock's month and year, so "5" becomes 05.03.2026. A date
    // that does not exist, such as 31 February, empties the field just like plain text does, and
    // no message appears.
    for (const Case& c : {Case{"1.4.2026", "01.04.2026"}, Case{"5", "05.03.2026"},
                          Case{"31.02.2026", ""}, Case{"", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed.toStdString());
        type(w.txtFrom, c.typed);
        EXPECT_EQ(w.txtFrom->text(), c.shown);
        type(w.txtTo, c.typed);
        EXPECT_EQ(w.txtTo->text(), c.shown);
    }
    EXPECT_EQ(answers->count(), 0);
}

TEST_F(SeriesFieldsTest, TypedStartAndEndTimesAreNormalisedAndPriced) {
    struct Case {
        QString start, end, shownStart, shownEnd, duration, amount;
        bool okEnabled;
    };
    // The first two digits are read as the hour: "0830" gives 08:30, but "830" gives hour 83,
    // which is no time, so the duration stays zero and OK is disabled. An end before the start
    // lies on the next day: 10:00 to 09:00 is 23 hours, or 1.150,00. Text without digits counts as
    // midnight.
    const QList<Case> cases = {
        {"0830", "0930", "08:30:00 Uhr", "09:30:00 Uhr", "01:00:00", "50,00", true},
        {"8", "09.30", "08:00:00 Uhr", "09:30:00 Uhr", "01:30:00", "75,00", true},
        {"830", "9", "83:00:00 Uhr", "09:00:00 Uhr", "00:00:00", "0,00", false},
        {"10 Uhr", "9", "10:00:00 Uhr", "09:00:00 Uhr", "23:00:00", "1.150,00", true},
        {"x", "120000", "00:00:00 Uhr", "12:00:00 Uhr", "12:00:00", "600,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        frmAddEntrys& w = open();
        type(w.txtStartTime, c.start);
        type(w.txtEndTime, c.end);
        EXPECT_EQ(w.txtStartTime->text(), c.shownStart);
        EXPECT_EQ(w.txtEndTime->text(), c.shownEnd);
        EXPECT_EQ(w.txtTime->text(), c.duration);
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        EXPECT_EQ(w.cmdAdd->isEnabled(), c.okEnabled);
        EXPECT_FALSE(w.txtAmount->isEnabled());
        EXPECT_EQ(answers->count(), 0);
        // Each case starts in a new window, so nothing from the previous one can affect its
        // figures.
        w.cmdBreak->click();
        ASSERT_TRUE(closed());
    }
}

// A duration past midnight ends on the next day, before the start's time there; a longer one at
// the day's last second.
TEST_F(SeriesFieldsTest, TheDurationSetsTheEndAtMostUpToTheStartsTimeOnTheNextDay) {
    struct Case {
        QString typed, end, duration, amount;
    };
    // A plain number means hours, so "1,5" is 01:30:00. From 08:00, 16:30 hours end at 00:30 on
    // the next day. 24 hours would reach the start's own time again, so the end is held at
    // 23:59:59 and the duration is cut to 15:59:59, or 799,99. Unusable or negative input gives
    // zero, and OK stays enabled because an end equal to the start is accepted.
    const QList<Case> cases = {
        {"1,5", "09:30:00 Uhr", "01:30:00", "75,00"},
        {"2", "10:00:00 Uhr", "02:00:00", "100,00"},
        {"01:30:00", "09:30:00 Uhr", "01:30:00", "75,00"},
        {"15:00:00", "23:00:00 Uhr", "15:00:00", "750,00"},
        {"16:30:00", "00:30:00 Uhr", "16:30:00", "825,00"},
        {"23:59:59", "07:59:59 Uhr", "23:59:59", "1.199,99"},
        {"24", "23:59:59 Uhr", "15:59:59", "799,99"},
        {"100", "23:59:59 Uhr", "15:59:59", "799,99"},
        {"abc", "08:00:00 Uhr", "00:00:00", "0,00"},
        {"-1", "08:00:00 Uhr", "00:00:00", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmAddEntrys& w = open();
        // Written in full with " Uhr", since setText() does not leave the field and so nothing
        // completes the value.
        w.txtStartTime->setText("08:00:00 Uhr");
        type(w.txtTime, c.typed);
        EXPECT_EQ(w.txtEndTime->text(), c.end);
        EXPECT_EQ(w.txtTime->text(), c.duration);
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        EXPECT_TRUE(w.cmdAdd->isEnabled());
        w.cmdBreak->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(SeriesFieldsTest, TheRateIsTheProgramNamedLikeTheTextThenTheProjectsPrices) {
    struct Case {
        const char* name;
        double program;
        bool ignored;
        double projectPrice, calcPrice;
        QString amount;
    };
    // All cases last 1.5 hours. The program's price counts if it is not ignored and not 0 (80
    // gives 120,00), then the project price (50 gives 75,00), then the calculation price (30 gives
    // 45,00). In the last case 1.5 times the price would exceed 999.999.999,99, so the amount
    // stops there.
    const QList<Case> cases = {
        {"program", 80, false, 50, 30, "120,00"},
        {"ignored program", 80, true, 50, 30, "75,00"},
        {"program priced 0", 0, false, 50, 30, "75,00"},
        {"calculation price", 0, false, 0, 30, "45,00"},
        {"no rate", 0, false, 0, 0, "0,00"},
        {"held at the largest amount", 999999999.99, false, 50, 30, "999.999.999,99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysPrograms");
        db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice, "
                     "bIgnoreProgram) VALUES (1, ?, 'Beratung', ?, ?)",
                     {project, c.program, c.ignored ? 1 : 0});
        SaveOption(project, "ProjectPrice", "Null", "Null", QString::number(c.projectPrice));
        SaveOption(project, "CalcProjectPrice", "Null", "Null", QString::number(c.calcPrice));
        frmAddEntrys& w = open();
        // Differs in case from the program "Beratung" and still has to find its price.
        w.txtProgram->setPlainText("beratung");
        w.txtStartTime->setText("08:00:00 Uhr");
        type(w.txtEndTime, "09:30:00");
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        w.cmdBreak->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(SeriesFieldsTest, TheTypeSetsTimesDurationAndTheAmountsSign) {
    frmAddEntrys& w = open();
    setClock(QTime(15, 0, 0));
    w.txtAmount->setText("12,50");
    w.txtTime->setText("01:00:00");
    struct Step {
        int type;
        QString end, amount;
        bool amountEnabled;
    };
    // The steps build on each other. Choosing type 2 twice must keep -12,50 rather than flip the
    // sign back, and type 1 then makes it positive again. Type 0 puts a time in place of "-", so
    // the amount is worked out from a duration of zero and can no longer be edited.
    for (const Step& s :
         {Step{2, "-", "-12,50", true}, Step{2, "-", "-12,50", true}, Step{1, "-", "12,50", true},
          Step{1, "-", "12,50", true}, Step{0, "15:00:00 Uhr", "0,00", false}}) {
        SCOPED_TRACE(s.type);
        w.optType(s.type)->click();
        EXPECT_TRUE(w.optType(s.type)->isChecked());
        EXPECT_EQ(w.txtStartTime->text(), "15:00:00 Uhr");
        EXPECT_EQ(w.txtEndTime->text(), s.end);
        EXPECT_EQ(w.txtTime->text(), "00:00:00");
        EXPECT_EQ(w.txtAmount->text(), s.amount);
        EXPECT_EQ(w.txtAmount->isEnabled(), s.amountEnabled);
    }
}

// The length and amount per day, and those of a day the clock changes that differs from the
// others, follow the range, the ticked days, the times, the duration typed and the rate of the
// text, at each of them.
TEST_F(SeriesFieldsTest, TheFiguresOfTheDaysFollowEveryEntryTheyDependOn) {
    const BerlinTime berlin;
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice, bIgnoreProgram) "
                 "VALUES (1, ?, 'Beratung', 80, 0)",
                 {project});
    frmAddEntrys& w = open();
    const auto shows = [&w](const QString& time, const QString& amount, const QString& otherTime,
                            const QString& otherAmount) {
        EXPECT_EQ(w.txtTime->text(), time);
        EXPECT_EQ(w.txtAmount->text(), amount);
        EXPECT_EQ(w.lblOtherDaysTime->text(), otherTime);
        EXPECT_EQ(w.lblOtherDaysAmount->text(), otherAmount);
        // Every duration passed in is above zero, so this expects OK to be enabled at each step.
        EXPECT_EQ(w.cmdAdd->isEnabled(), time != "00:00:00");
    };
    // The steps run in one window and each depends on the state left by those before it, so
    // neither their order nor a tick can be changed alone.
    type(w.txtStartTime, "01:30");
    type(w.txtEndTime, "03:30");
    shows("02:00:00", "100,00", "", "");
    type(w.txtFrom, "31.10.2027");
    type(w.txtTo, "31.10.2027");
    shows("02:00:00", "100,00", "", ""); // no day is booked yet
    tick(w, 1);
    // On 31 October 2027, a Sunday, the hour from 02:00 to 03:00 occurs twice, so 01:30 to 03:30
    // lasts three hours instead of two.
    shows("03:00:00", "150,00", "", "");
    type(w.txtTo, "01.11.2027");
    // The range now includes Monday, but only Sunday is ticked, so the main fields still show the
    // long day.
    shows("03:00:00", "150,00", "", "");
    tick(w, 2);
    // With both days booked the ordinary Monday supplies the main figures and the Sunday is named
    // separately.
    shows("02:00:00", "100,00", "am 31.10.2027: 03:00:00", "am 31.10.2027: 150,00");
    type(w.txtFrom, "01.11.2027");
    shows("02:00:00", "100,00", "", "");
    type(w.txtFrom, "31.10.2027");
    type(w.txtTo, "31.10.2027");
    shows("03:00:00", "150,00", "", "");
    type(w.txtTo, "01.11.2027");
    shows("02:00:00", "100,00", "am 31.10.2027: 03:00:00", "am 31.10.2027: 150,00");
    w.txtEndTime->setFocus(Qt::TabFocusReason);
    // Selects the hours, so the arrow moves the end from 03:30 to 04:30 and both days gain an
    // hour.
    w.txtEndTime->setSelection(0, 2);
    clickWithMouse(w.ltlEndTime->upArrow());
    shows("03:00:00", "150,00", "am 31.10.2027: 04:00:00", "am 31.10.2027: 200,00");
    w.txtProgram->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.txtProgram, "Beratung");
    // The program's price of 80 replaces 50: three hours give 240,00 and four give 320,00.
    shows("03:00:00", "240,00", "am 31.10.2027: 04:00:00", "am 31.10.2027: 320,00");
    // A second click takes Monday out again, leaving only the long day.
    tick(w, 2);
    shows("04:00:00", "320,00", "", "");
    // On the night the clock is set back an end in the repeated hour may read before the start
    // on that day; on the other days it lies on the next day.
    type(w.txtStartTime, "02:50");
    type(w.txtEndTime, "02:10");
    // From the first 02:50 to the second 02:10 is 20 minutes, and a third of 80 is 26,67.
    shows("00:20:00", "26,67", "", "");
    tick(w, 2);
    // On Monday 02:10 comes only once, so the end falls on the next day after 23:20 hours, or
    // 1.866,67.
    shows("23:20:00", "1.866,67", "am 31.10.2027: 00:20:00", "am 31.10.2027: 26,67");
    tick(w, 2);
    shows("00:20:00", "26,67", "", "");
    // A duration typed on the day the clock skips ahead ends when it has passed.
    type(w.txtFrom, "28.03.2027");
    type(w.txtTo, "28.03.2027");
    type(w.txtStartTime, "01:30");
    type(w.txtEndTime, "03:30");
    // On 28 March 2027 the clock goes from 02:00 straight to 03:00, so 01:30 to 03:30 is one hour.
    shows("01:00:00", "80,00", "", "");
    type(w.txtTime, "2");
    EXPECT_EQ(w.txtEndTime->text(), "04:30:00 Uhr");
    shows("02:00:00", "160,00", "", "");
    EXPECT_EQ(answers->count(), 0);
}

TEST_F(SeriesFieldsTest, WithoutTimesTheStartStaysBareAndTheDurationZero) {
    frmAddEntrys& w = open();
    w.optType(1)->click();
    // A value that no rate would give here, so that recalculating the amount at any later step
    // would show.
    w.txtAmount->setText("7,00");
    type(w.txtStartTime, "0915");
    // With "-" as the end, leaving the start completes the time but adds no " Uhr".
    EXPECT_EQ(w.txtStartTime->text(), "09:15:00");
    EXPECT_EQ(w.txtEndTime->text(), "-");
    type(w.txtTime, "02:00:00");
    EXPECT_EQ(w.txtTime->text(), "02:00:00"); // left alone while the end is "-"
    EXPECT_EQ(w.txtEndTime->text(), "-");
    // An end typed as "-5" counts as "without times" when the end is left ...
    type(w.txtEndTime, "-5");
    EXPECT_TRUE(w.txtAmount->isEnabled());
    EXPECT_EQ(w.txtTime->text(), "00:00:00");
    EXPECT_EQ(w.txtAmount->text(), "7,00");
    // ... but not when the duration is left, which puts a time there.
    type(w.txtTime, "1");
    EXPECT_EQ(w.txtEndTime->text(), "10:15:00 Uhr");
}

// Leaving the amount keeps what was typed, usable or not: OK judges it and says why it refuses.
TEST_F(SeriesFieldsTest, LeavingTheAmountKeepsWhatWasTyped) {
    frmAddEntrys& w = open();
    for (const QString typed : {"12,50", "abc", "", "1 000", "-3.5", " 12,50 "}) {
        type(w.txtAmount, typed);
        EXPECT_EQ(w.txtAmount->text(), typed);
    }
}

TEST_F(SeriesFieldsTest, TheBookingTextKeepsAtMost1969Characters) {
    frmAddEntrys& w = open();
    // 1960 characters leave room for nine more: the second insertion is cut after nine of its
    // twenty, not refused as a whole.
    w.txtProgram->insertPlainText(QString(1960, 'a'));
    w.txtProgram->insertPlainText(QString(20, 'b'));
    EXPECT_EQ(w.txtProgram->toPlainText(), QString(1960, 'a') + QString(9, 'b'));
}

TEST_F(SeriesFieldsTest, EnteringAFieldSelectsItsWholeText) {
    frmAddEntrys& w = open();
    for (QLineEdit* field : {w.txtAmount, w.txtStartTime, w.txtEndTime, w.txtTime}) {
        // The focus has to start elsewhere, otherwise setFocus() would enter nothing.
        w.txtProgram->setFocus(Qt::TabFocusReason);
        field->deselect();
        // A line edit selects its text by itself when entered by Tab but not by mouse, so with
        // this reason the selection has to come from the window.
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(field->selectedText(), field->text()) << field->text().toStdString();
    }
}

TEST_F(SeriesFieldsTest, ReturnAndEnterOnlyMoveTheFocus) {
    frmAddEntrys& w = open();
    // Range, weekday and text are filled in, so a Return that reached OK could close the window or
    // book something, which the last two checks would notice.
    w.txtFrom->setText("09.03.2026");
    w.txtTo->setText("09.03.2026");
    w.chkDay(2)->setChecked(true);
    w.txtProgram->setPlainText("Projekttag");
    struct Case {
        QLineEdit* field;
        int key;
        QWidget* next;
    };
    for (const Case& c : {Case{w.txtStartTime, Qt::Key_Return, w.txtEndTime},
                          Case{w.txtStartTime, Qt::Key_Enter, w.txtEndTime},
                          Case{w.txtEndTime, Qt::Key_Return, w.txtProgram},
                          Case{w.txtAmount, Qt::Key_Enter, w.txtProgram}}) {
        c.field->setFocus(Qt::TabFocusReason);
        press(c.field, c.key);
        EXPECT_EQ(focused(), c.next);
    }
    EXPECT_FALSE(closed());
    EXPECT_TRUE(bookings().isEmpty());
}

TEST_F(SeriesFieldsTest, TheArrowsStepTheSelectedPartWithoutCarry) {
    struct Case {
        QString text;
        int from, length; // selection before; length 0: none
        bool up;
        QString result;
        int selected; // start of the selection after
    };
    // A part wraps within its own range: seconds 59 step up to 00 and the minute stays 59. Without
    // a selection, or with one across hours and minutes, the seconds are stepped. A selection on a
    // colon or on "Uhr" changes nothing and stays where it was.
    const QList<Case> cases = {
        {"23:59:59 Uhr", 0, 0, true, "23:59:00 Uhr", 6},
        {"23:59:59 Uhr", 0, 2, true, "00:59:59 Uhr", 0},
        {"00:10:20 Uhr", 0, 2, false, "23:10:20 Uhr", 0},
        {"08:00:20 Uhr", 3, 2, false, "08:59:20 Uhr", 3},
        {"08:59:20 Uhr", 3, 2, true, "08:00:20 Uhr", 3},
        {"08:10:00 Uhr", 6, 2, false, "08:10:59 Uhr", 6},
        {"08:10:20 Uhr", 0, 5, true, "08:10:21 Uhr", 6},
        {"08:10:20 Uhr", 2, 1, true, "08:10:20 Uhr", 2},
        {"08:10:20 Uhr", 9, 2, true, "08:10:20 Uhr", 9},
    };
    frmAddEntrys& w = open();
    for (bool start : {true, false}) {
        QLineEdit* field = start ? w.txtStartTime : w.txtEndTime;
        fw::UpDownArrows* arrows = start ? w.ltlStartTime : w.ltlEndTime;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.from));
            field->setFocus(Qt::TabFocusReason);
            field->setText(c.text);
            // Has to follow setText(), which clears the selection.
            field->setSelection(c.from, c.length);
            clickWithMouse(c.up ? arrows->upArrow() : arrows->downArrow());
            EXPECT_EQ(field->text(), c.result);
            EXPECT_EQ(field->selectionStart(), c.selected);
            EXPECT_EQ(focused(), field); // the arrows take no focus: the field is not left
        }
    }
}

// Each step of the arrows shows the duration and amount of the times, an end stepped before the
// start on the next day.
TEST_F(SeriesFieldsTest, TheArrowsShowTheDurationAndAmountOfEveryStep) {
    frmAddEntrys& w = open();
    type(w.txtStartTime, "08:00");
    type(w.txtEndTime, "09:00");
    struct Case {
        bool start;
        int from; // the part selected: hours 0, minutes 3
        bool up;
        QString duration, amount;
        bool okEnabled;
    };
    // The cases add up. The end goes to 09:01 and back, then the start to 08:01 and on to 09:01.
    // That is past the end at 09:00, which now counts for the next day: 23:59 hours, or 1.199,17.
    // Stepping the end to 10:00 brings it back to 59 minutes, or 49,17.
    const QList<Case> cases = {
        {false, 3, true, "01:01:00", "50,83", true}, {false, 3, false, "01:00:00", "50,00", true},
        {true, 3, true, "00:59:00", "49,17", true},  {true, 0, true, "23:59:00", "1.199,17", true},
        {false, 0, true, "00:59:00", "49,17", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.start ? " start" : " end"));
        QLineEdit* field = c.start ? w.txtStartTime : w.txtEndTime;
        fw::UpDownArrows* arrows = c.start ? w.ltlStartTime : w.ltlEndTime;
        field->setFocus(Qt::TabFocusReason);
        field->setSelection(c.from, 2);
        clickWithMouse(c.up ? arrows->upArrow() : arrows->downArrow());
        EXPECT_EQ(w.txtTime->text(), c.duration);
        EXPECT_EQ(w.txtAmount->text(), c.amount);
        EXPECT_EQ(w.cmdAdd->isEnabled(), c.okEnabled);
    }
    EXPECT_EQ(answers->count(), 0);
}

TEST_F(SeriesFieldsTest, JetztSetsTheTimeAndChecksIt) {
    frmAddEntrys& w = open();
    // Puts "-" into the end, so the first "Jetzt" meets an entry without times.
    w.optType(1)->click();
    setClock(QTime(10, 0, 0));
    w.cmdStartTimeNow->click();
    EXPECT_EQ(w.txtStartTime->text(), "10:00:00 Uhr");
    // The end is set one second after the start. At 50 an hour that second costs 0.0139, shown as
    // 0,01.
    EXPECT_EQ(w.txtEndTime->text(), "10:00:01 Uhr");
    EXPECT_EQ(w.txtTime->text(), "00:00:01");
    EXPECT_FALSE(w.txtAmount->isEnabled());
    EXPECT_EQ(w.txtAmount->text(), "0,01");

    setClock(QTime(12, 30, 0));
    w.cmdEndTimeNow->click();
    EXPECT_EQ(w.txtEndTime->text(), "12:30:00 Uhr");
    EXPECT_EQ(w.txtTime->text(), "02:30:00");
    EXPECT_EQ(w.txtAmount->text(), "125,00");
    EXPECT_EQ(answers->count(), 0);

    // At the day's last second the end becomes 24:00:00 Uhr, which the time check refuses.
    w.optType(2)->click();
    setClock(QTime(23, 59, 59));
    w.cmdStartTimeNow->click();
    EXPECT_EQ(w.txtEndTime->text(), "24:00:00 Uhr");
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_EQ(answers->count(), 0);

    // The end's "Jetzt" before the start ends on the next day; it reports a start that is no time.
    w.txtStartTime->setText("23:00:00 Uhr");
    setClock(QTime(22, 0, 0));
    w.cmdEndTimeNow->click();
    EXPECT_EQ(w.txtTime->text(), "23:00:00");
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_EQ(answers->count(), 0);
    // Written with setText(), so leaving the field cannot correct the hour before the end's
    // "Jetzt" checks it.
    w.txtStartTime->setText("25:00:00 Uhr");
    w.cmdEndTimeNow->click();
    EXPECT_EQ(lastMessage(), kStart);
    EXPECT_EQ(focused(), w.txtStartTime);
    EXPECT_FALSE(w.cmdAdd->isEnabled());
}

// CheckTimes() returns true when it finds a fault, and its argument decides whether the fault is
// also reported.
TEST_F(SeriesFieldsTest, TheTimeCheckReportsTheFirstFaultOnly) {
    frmAddEntrys& w = open();
    struct Case {
        QString start, end;
        bool fails;
        QString message, start2, end2, duration;
    };
    // The check adds a missing " Uhr", even to an empty field, but leaves "-" alone. It does not
    // complete short entries as leaving a field does, so "7" is a fault here. With both times
    // wrong, only the start is reported.
    const QList<Case> cases = {
        {"08:00:00", "09:00:00", false, "", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00"},
        {"", "09:00:00 Uhr", true, kStart, " Uhr", "09:00:00 Uhr", "00:00:00"},
        {"xx", "yy", true, kStart, "xx Uhr", "yy Uhr", "00:00:00"},
        {"08:00:00 Uhr", "7", true, "Sie haben keine sinvolle Endzeit eingegeben!", "08:00:00 Uhr",
         "7 Uhr", "00:00:00"},
        {"08:00:00 Uhr", "07:59:59 Uhr", false, "", "08:00:00 Uhr", "07:59:59 Uhr", "23:59:59"},
        {"08:00:00 Uhr", "08:00:00 Uhr", false, "", "08:00:00 Uhr", "08:00:00 Uhr", "00:00:00"},
        {"xx", "-", true, kStart, "xx Uhr", "-", "00:00:00"},
        {"08:00:00", "-", false, "", "08:00:00 Uhr", "-", "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " / " + c.end.toStdString());
        w.txtStartTime->setText(c.start);
        w.txtEndTime->setText(c.end);
        // Clears the duration of the previous case, which a failing check might otherwise leave
        // standing.
        w.txtTime->setText("00:00:00");
        const int before = answers->count();
        EXPECT_EQ(w.CheckTimes(false), c.fails);
        EXPECT_EQ(answers->count(), before);
        // Runs on the texts the first call has already completed, so the expected values also show
        // that " Uhr" is not added twice.
        EXPECT_EQ(w.CheckTimes(true), c.fails);
        EXPECT_EQ(answers->count(), before + (c.fails ? 1 : 0));
        if (c.fails) {
            EXPECT_EQ(lastMessage(), c.message);
        }
        EXPECT_EQ(w.txtStartTime->text(), c.start2);
        EXPECT_EQ(w.txtEndTime->text(), c.end2);
        EXPECT_EQ(w.txtTime->text(), c.duration);
        EXPECT_EQ(w.cmdAdd->isEnabled(), !c.fails);
    }
}

} // namespace
