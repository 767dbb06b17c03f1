/*
 * Drives the month picker through its own buttons and popups and reads the result back from the
 * widgets: the captions, the bold day and the month and year shown. The picker is a single shared
 * instance, so a test that opens it more than once closes it in between. The fixture closes
 * whatever is left and sets a German region with a fixed current day, on which the fallback month
 * depends.
 */
#include "booking/frmCalendar.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Decides what the picker shows without a usable start date, namely März 2026, and where
// PushButton3 leads.
const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 5, 30));

// The picker as a caller opens it: properties set, then shown.
frmCalendar& openCalendar(const QString& startDate, const QString& mode = {}) {
    frmCalendar& calendar = frmCalendar::instance();
    calendar.sStartDate = startDate;
    calendar.sMode = mode;
    calendar.show();
    // Called directly, so no test has to wait for the window system to activate the window. Both
    // properties must be set by then.
    calendar.Event_Activate();
    return calendar;
}

// May be called when nothing is open, which happens in TearDown after a loop that closed its last
// picker itself. This relies on exists() being false once the instance is deleted.
void closeCalendar() {
    if (frmCalendar::exists())
        delete &frmCalendar::instance();
}

// The captions of the day buttons, "" for a hidden one.
QStringList grid(const frmCalendar& calendar) {
    QStringList days;
    for (int i = 0; i < frmCalendar::kDayButtons; ++i) {
        const QPushButton* day = calendar.BevelButton1(i);
        // isVisibleTo asks about the button within the picker, whether or not the picker itself is
        // on screen. The empty entry for a hidden button keeps list positions equal to button
        // numbers.
        days << (day->isVisibleTo(&calendar) ? day->text() : QString());
    }
    return days;
}

// Returns a list so that a second marked day, or none, would show up in the comparison.
QStringList boldDays(const frmCalendar& calendar) {
    QStringList days;
    for (int i = 0; i < frmCalendar::kDayButtons; ++i) {
        const QPushButton* day = calendar.BevelButton1(i);
        if (day->isVisibleTo(&calendar) && day->font().bold())
            days << day->text();
    }
    return days;
}

QString shownMonth(const frmCalendar& calendar) {
    return calendar.PopupMonth->currentText() + " " + calendar.PopupYear->currentText();
}

// The region is a member, so it outlasts TearDown and the picker is deleted while the region still
// applies.
class Calendar : public ::testing::Test {
protected:
    void TearDown() override { closeCalendar(); }
    RegionScope region{RegionScope::german(), kNow};
};

// Column 0 is Sunday. The Februaries cover leap years and common years, with 1904 and 2000 having
// 29 days.
TEST_F(Calendar, EachMonthStartsInItsWeekdayColumnWithItsNumberOfDays) {
    struct {
        const char* start;
        int firstButton, days;
    } months[] = {
        {"15.03.2008", 6, 31}, // begins on a Saturday: the 31st is the last button
        {"01.02.2009", 0, 28}, // begins on a Sunday
        {"10.02.1904", 1, 29}, {"10.02.2000", 2, 29}, {"10.02.2001", 4, 28}, {"10.04.2026", 3, 30},
    };
    for (const auto& month : months) {
        frmCalendar& calendar = openCalendar(month.start);
        const QStringList days = grid(calendar);
        for (int i = 0; i < frmCalendar::kDayButtons; ++i) {
            // For March 2008 button 6 gives 6 - 6 + 1 = 1, and buttons 0 to 5 give zero or less,
            // so they must be hidden.
            const int day = i - month.firstButton + 1;
            EXPECT_EQ(days[i], day >= 1 && day <= month.days ? QString::number(day) : QString())
                << month.start << " button " << i;
        }
        closeCalendar();
    }
}

// The mark follows the day number and not the full date: 15 is bold in April too, although the
// start was in March. PushButton3 then jumps to the current month.
TEST_F(Calendar, OpensOnTheStartMonthAndMarksItsDayInEveryMonth) {
    frmCalendar& calendar = openCalendar("15.03.2008");
    EXPECT_EQ(calendar.windowTitle(), "Datum wählen");
    EXPECT_EQ(shownMonth(calendar), "März 2008");
    EXPECT_EQ(boldDays(calendar), QStringList{"15"});
    calendar.PushButton1->click();
    EXPECT_EQ(shownMonth(calendar), "April 2008");
    EXPECT_EQ(boldDays(calendar), QStringList{"15"});
    calendar.PushButton3->click();
    EXPECT_EQ(shownMonth(calendar), "März 2026");
}

// The two fallbacks differ in the mark. An empty start counts as today and makes the 10th bold,
// whereas an impossible date shows the same month with no bold day.
TEST_F(Calendar, WithoutAReadableStartItShowsThisMonth) {
    frmCalendar& empty = openCalendar("");
    EXPECT_EQ(shownMonth(empty), "März 2026");
    EXPECT_EQ(boldDays(empty), QStringList{"10"});
    closeCalendar();
    frmCalendar& unreadable = openCalendar("31.02.2007");
    EXPECT_EQ(shownMonth(unreadable), "März 2026");
    EXPECT_TRUE(boldDays(unreadable).isEmpty());
}

// The year list runs from 1904 to 2039. Inside it a step crosses the year, as from December 2038
// to January 2039; at either end the click leaves the month unchanged.
TEST_F(Calendar, TheMonthButtonsStopAtTheEndsOfTheYearList) {
    struct {
        const char* start;
        bool next;
        const char* shown;
    } steps[] = {
        {"01.12.2038", true, "Januar 2039"},    {"01.12.2039", true, "Dezember 2039"},
        {"01.01.1905", false, "Dezember 1904"}, {"01.01.1904", false, "Januar 1904"},
        {"01.06.2010", true, "July 2010"},      {"01.06.2010", false, "Mai 2010"},
    };
    for (const auto& step : steps) {
        frmCalendar& calendar = openCalendar(step.start);
        (step.next ? calendar.PushButton1 : calendar.PushButton2)->click();
        EXPECT_EQ(shownMonth(calendar), QString::fromUtf8(step.shown)) << step.start;
        closeCalendar();
    }
}

TEST_F(Calendar, YearsBeyondTheListWidenIt) {
    frmCalendar& old = openCalendar("05.05.1850");
    EXPECT_EQ(shownMonth(old), "Mai 1850");
    EXPECT_EQ(old.PopupYear->itemText(0), "1850");
    EXPECT_EQ(old.PopupYear->itemText(old.PopupYear->count() - 1), "2039");
    closeCalendar();
    // Replaces the fixture's current day for the rest of the test with one past 2039. The
    // next-month button must still work there.
    RegionScope future(RegionScope::german(), QDateTime(QDate(2041, 7, 4), QTime(9, 0)));
    frmCalendar& later = openCalendar("");
    EXPECT_EQ(shownMonth(later), "July 2041");
    EXPECT_EQ(boldDays(later), QStringList{"4"});
    later.PushButton1->click();
    EXPECT_EQ(shownMonth(later), "August 2041");
}

TEST_F(Calendar, ThePopupsChooseMonthAndYear) {
    frmCalendar& calendar = openCalendar("15.03.2008");
    calendar.PopupYear->setCurrentText("2009");
    // The index counts from 0, so 1 is February. 1 February 2009 is a Sunday, which puts "1" on
    // the first button, and whichDate becomes the first of the month, not the 15th.
    calendar.PopupMonth->setCurrentIndex(1);
    EXPECT_EQ(shownMonth(calendar), "Februar 2009");
    EXPECT_EQ(grid(calendar)[0], "1");
    EXPECT_EQ(calendar.whichDate, QDate(2009, 2, 1));
}

} // namespace
