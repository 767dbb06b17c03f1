/*
 * Checks how an activity is recorded: the program time since the last activity is gathered into
 * one new booking with the text the user enters, or into two where it crosses midnight. Tests seed
 * the log with add, using "P" for program time, "T" for activities and "K" for costs, then book
 * through record or through the template window. They compare the result with activities(), which
 * gives a line of text per activity. The active set, the filter, the sort order and the automatic
 * or manual mode are mdlMain globals, so they must be set before the booking. The row selected in
 * the main list is a further input, as it can decide where the activity ends.
 */
#include "calc/ActivityFixture.h"
#include "calc/TextCompletion.h"
#include "calc/frmTemplates.h"
#include "calc/mdlMain_activitywindow.h"
#include "calc/mdlMain_undo.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/BerlinTime.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The members are public because midnightStretch, a free function, and the lambdas of the refusal
// table work on the fixture through a plain Recording reference, which protected access would not
// allow.
class Recording : public ActivityFixture {
public:
    // The main window goes before the base takes its own state down. Asking exists() first keeps a
    // test that had no such window from touching instance() here.
    void TearDown() override {
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        ActivityFixture::TearDown();
    }

    // The main list filled, the row of the booking selected as a click would select it.
    void selectInMainList(qint64 key) {
        frmMainMenu& main = frmMainMenu::instance();
        main.FillLog(true, QString(), QString(), QString());
        // The row is found by booking key, since its position depends on the list's order and
        // filter. A key that is not listed selects nothing.
        for (int row = 0; row < main.lstPrograms->ListCount(); ++row) {
            if (mdlMain::BookingKeyOfRow(*main.lstPrograms, row) == key)
                main.lstPrograms->setListIndex(row);
        }
        // Run by hand after the index is set, so the window reacts to the final selection.
        main.lstPrograms_Change();
    }
};

// Shared by three situations: a log without bookings, a log whose newest booking is an activity,
// and a save that finds everything booked already.
const QString kNothing = QStringLiteral("Seit der letzten Tätigkeit wurden keine Programme "
                                        "aufgezeichnet! Somit kann keine neue Tätigkeit "
                                        "hinterlegt werden!");

// Program time from 22:30 on 10.03. through midnight to 00:45 on 11.03.; the last activity of
// 10.03. ends at the given time.
void midnightStretch(Recording& t, const QString& lastActivityEnd, qint64* first = nullptr) {
    t.add({"P", "10.03.2025", "21:00:00 Uhr", "22:30:00 Uhr", "01:30:00", 15});
    t.add({"T", "10.03.2025", "21:00:00 Uhr", lastActivityEnd, "01:30:00", 15, "Vorher"});
    // A day ends at 23:59:59 and the next one starts at 00:00:00, so the part before midnight is
    // stored as 01:29:59, one second short of the hour and a half.
    const qint64 late = t.add({"P", "10.03.2025", "22:30:00 Uhr", "23:59:59 Uhr", "01:29:59", 15});
    t.add({"P", "11.03.2025", "00:00:00 Uhr", "00:45:00 Uhr", "00:45:00", 7.5});
    if (first)
        *first = late;
}

// The unbooked time from 22:30 to 00:45 becomes two activities with the same text, each with its
// own day's time and amount: 01:29:59 with 15 and 00:45:00 with 7.5.
TEST_F(Recording, AStretchOverMidnightBooksTheNewDayFirstThenThePreviousDay) {
    midnightStretch(*this, "22:30:00 Uhr");
    record("Umbau");
    EXPECT_EQ(activities(), (QStringList{"10.03.2025 21:00:00-22:30:00 01:30:00 15 Vorher",
                                         "11.03.2025 00:00:00-00:45:00 00:45:00 7.5 Umbau",
                                         "10.03.2025 22:30:00-23:59:59 01:29:59 15 Umbau"}));
    EXPECT_FALSE(frmTemplates::instance().isVisible());
    EXPECT_EQ(answers->count(), 0) << messages().toStdString();

    // Undo takes back both parts and nothing else.
    mdlMain::Rollback();
    EXPECT_EQ(activities(), QStringList{"10.03.2025 21:00:00-22:30:00 01:30:00 15 Vorher"});
    // The three program bookings and the activity "Vorher" remain, so one undo step covers both
    // inserted rows.
    EXPECT_EQ(bookingCount(), 4);
}

// After the split the previous day is covered up to its last second: the next activity books
// the new day's program time alone, the old day's part is not booked again.
TEST_F(Recording, ASecondActivityAfterAMidnightSplitBooksTheNewDayAlone) {
    midnightStretch(*this, "22:30:00 Uhr");
    record("Umbau");
    // The row written last is the one for 10.03., although the one for 11.03. ends later. The next
    // start must therefore come from the latest end, 00:45, and not from the newest row.
    add({"P", "11.03.2025", "00:45:00 Uhr", "01:30:00 Uhr", "00:45:00", 7.5});
    record("Abnahme");
    EXPECT_EQ(activities(), (QStringList{"10.03.2025 21:00:00-22:30:00 01:30:00 15 Vorher",
                                         "11.03.2025 00:00:00-00:45:00 00:45:00 7.5 Umbau",
                                         "10.03.2025 22:30:00-23:59:59 01:29:59 15 Umbau",
                                         "11.03.2025 00:45:00-01:30:00 00:45:00 7.5 Abnahme"}));
    EXPECT_EQ(answers->count(), 0) << messages().toStdString();
}

// With the last activity ending at 23:59:59 nothing of the old day is open, so one row is written.
// "Vorher" keeps the 01:30:00 it was seeded with, which shows that the save leaves it alone.
TEST_F(Recording, APreviousDayCoveredUpToTheLastSecondGetsNoPart) {
    midnightStretch(*this, "23:59:59 Uhr");
    record("Umbau");
    EXPECT_EQ(activities(), (QStringList{"10.03.2025 21:00:00-23:59:59 01:30:00 15 Vorher",
                                         "11.03.2025 00:00:00-00:45:00 00:45:00 7.5 Umbau"}));
}

TEST_F(Recording, UndoRemovesTheRecordingAloneNotTheStepBeforeIt) {
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
    // Registers the cost as the step to undo, as if it had just been entered. Recording has to
    // replace this entry, or the undo below would delete the taxi cost.
    mdlMain::SetRollback(add({"K", "12.03.2025", {}, {}, {}, 5, "Taxi"}), "ins");
    record("  Planung  ");
    EXPECT_EQ(activities(), QStringList{"12.03.2025 09:00:00-10:00:00 01:00:00 20 Planung"})
        << "trimmed; the day's cost is no part of the activity";
    mdlMain::Rollback();
    EXPECT_TRUE(activities().isEmpty());
    EXPECT_EQ(bookingCount(), 2) << "the cost of the step before stays";
}

// The selected booking sets the end. "Früh" covers the time up to 08:30, so the activity runs from
// 09:00 to 11:00 and sums 10 + 10. The program booking after 11:00 and the cost of 12.5 stay out.
TEST_F(Recording, ASelectedProgramBookingEndsTheActivityWhateverTheListShowsLater) {
    add({"P", "12.03.2025", "08:00:00 Uhr", "08:30:00 Uhr", "00:30:00", 5});
    add({"T", "12.03.2025", "08:00:00 Uhr", "08:30:00 Uhr", "00:30:00", 5, "Früh"});
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 10});
    const qint64 chosen = add({"P", "12.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 10});
    add({"P", "12.03.2025", "11:00:00 Uhr", "12:00:00 Uhr", "01:00:00", 10});
    add({"K", "12.03.2025", {}, {}, {}, 12.5, "Taxi"});
    selectInMainList(chosen);
    frmMainMenu::instance().chkViewCosts->setChecked(true);
    mdlMain::ShowTemplateWindow();
    ASSERT_TRUE(frmTemplates::instance().isVisible());
    // The end is settled when the window opens: false means that it is a chosen booking and not
    // the newest one. The save has to rely on this, as the refill below loses the selection.
    EXPECT_FALSE(frmTemplates::instance().bLastEntry);

    // A refill in between (the program came back to the front) empties the selection.
    frmMainMenu::instance().FillLog(true, {}, {}, {});
    frmTemplates::instance().completion->setText("Besprechung");
    frmTemplates::instance().cmdSaveAction->click();
    EXPECT_EQ(activities().last(), "12.03.2025 09:00:00-11:00:00 02:00:00 20 Besprechung");
}

// The watch's times are booked as they are; the night the clock is set back it ends at a time of
// day before its start, with the time that passed.
TEST_F(Recording, ManualRecordingBooksTheStopwatchTimesWithoutAMessage) {
    const BerlinTime berlin;
    mdlMain::bgAutomaticTime = false;
    // At 60 an hour, 01:15:00 costs 75, and 00:02:32, which is 152 seconds, costs 2.5333, stored
    // as 2.53.
    mdlMain::SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    struct Case {
        QString date, start, end, time, booked;
    };
    // In the second case the clock goes from 02:59:59 back to 02:00:00: 47 seconds before the
    // change and 105 after it make the 00:02:32. End minus start would be negative.
    const Case cases[] = {
        {"13.03.2025", "08:00:00 Uhr", "09:15:00 Uhr", "01:15:00",
         "13.03.2025 08:00:00-09:15:00 01:15:00 75 Telefonat"},
        {"31.10.2027", "02:59:13 Uhr", "02:01:45 Uhr", "00:02:32",
         "31.10.2027 02:59:13-02:01:45 00:02:32 2.53 Telefonat"},
    };
    for (const Case& c : cases) {
        // The four values are set directly in place of a running stopwatch. The duration is handed
        // over with them and not derived from start and end.
        mdlMain::sgStartDate = c.date;
        mdlMain::sgActiveStartTime = c.start;
        mdlMain::sgEndTime = c.end;
        mdlMain::sgTime = c.time;
        record("Telefonat");
        EXPECT_EQ(activities().last(), c.booked);
    }
    EXPECT_EQ(activities().size(), 2);
    EXPECT_EQ(answers->count(), 0) << messages().toStdString();
}

// The night the clock is set back a recording ends at a time of day before its start: Ctrl+T
// books it with the time that passed.
TEST_F(Recording, AnActivityAcrossTheClockSetBackBooksTheTimeThatPassed) {
    const BerlinTime berlin;
    // 49 seconds up to the change and 101 after it make 00:02:30. The activity has to take over
    // this stored duration, as its times of day would give a negative one.
    add({"P", "31.10.2027", "02:59:11 Uhr", "02:01:41 Uhr", "00:02:30", 2.5});
    record("Umbau");
    EXPECT_EQ(activities(), QStringList{"31.10.2027 02:59:11-02:01:41 00:02:30 2.5 Umbau"});
    EXPECT_EQ(answers->count(), 0) << messages().toStdString();
}

// A typed Return arrives as a press and a release, and its "\r" would normally add a line to the
// text field. Sending both events shows that one activity is booked and the text remains "Code".
TEST_F(Recording, ReturnInTheTextBooksOnceAndLeavesNoLineBreak) {
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
    mdlMain::ShowTemplateWindow();
    frmTemplates& window = frmTemplates::instance();
    window.completion->setText("Code");
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(window.txtTemplate, &key);
    }
    EXPECT_EQ(activities(), QStringList{"12.03.2025 09:00:00-10:00:00 01:00:00 20 Code"});
    EXPECT_EQ(window.completion->Text(), "Code");
}

// One situation in which the template window is asked for. arrange runs on a freshly set up
// fixture, and an empty message means that no dialog at all may appear.
struct Refusal {
    const char* name;
    std::function<void(Recording&)> arrange;
    QString message;
    bool windowOpens;
};

TEST_F(Recording, TheOpeningRefusesWhereNoActivityCanGo) {
    const QList<Refusal> cases{
        {"a project set is active", [](Recording&) { mdlMain::sgActiveProjectSet = "Alle"; },
         "In einer Projektgruppe ist dies nicht möglich!", false},
        {"a project without bookings", [](Recording&) {}, kNothing, false},
        {"the newest booking is an activity",
         [](Recording& t) {
             // Both bookings end at 10:00, so the activity covers the program time completely and
             // nothing is left to book.
             t.add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
             t.add({"T", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
         },
         kNothing, false},
        {"manual recording opens whatever the log holds",
         [](Recording&) { mdlMain::bgAutomaticTime = false; }, QString(), true},
        {"a selection before the main window's last activation does not count",
         [](Recording& t) {
             // A selected cost would normally be refused. Setting iListIndex to -1 leaves the row
             // selected in the list but makes the window disregard it, so the opening goes by the
             // newest booking.
             const qint64 cost = t.add({"K", "12.03.2025", {}, {}, {}, 5, "Taxi"});
             t.add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
             t.selectInMainList(cost);
             frmMainMenu::instance().iListIndex = -1;
         },
         QString(), true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty log and fresh globals. The first TearDown ends the set-up made
        // by the test framework, and the framework's own TearDown matches the last SetUp, so the
        // calls stay paired.
        TearDown();
        SetUp();
        c.arrange(*this);
        mdlMain::ShowTemplateWindow();
        // exists() is asked first, so instance() is not called where the refusal left no window.
        EXPECT_EQ(frmTemplates::exists() && frmTemplates::instance().isVisible(), c.windowOpens);
        if (c.message.isEmpty())
            EXPECT_EQ(answers->count(), 0) << messages().toStdString();
        else
            EXPECT_TRUE(messages().contains(c.message)) << messages().toStdString();
    }
}

// Both kinds are refused before a template window is created, but with different texts and
// after-effects: a selected cost stays selected, while a selected activity is deselected.
TEST_F(Recording, ASelectedCostOrActivityIsRefusedByItsKind) {
    const qint64 cost = add({"K", "12.03.2025", {}, {}, {}, 5, "Taxi"});
    const qint64 activity = add({"T", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00"});
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;

    selectInMainList(cost);
    mdlMain::ShowTemplateWindow();
    EXPECT_TRUE(messages().contains("Sie können keine Tätigkeit bei Kosten oder Erträgen "
                                    "hinterlegen. Wählen Sie ein Programm!"));
    EXPECT_NE(list.ListIndex(), -1) << "the cost stays selected";

    selectInMainList(activity);
    mdlMain::ShowTemplateWindow();
    EXPECT_TRUE(messages().contains("Sie können keine Tätigkeit bei einer Tätigkeit hinterlegen. "
                                    "Wählen Sie ein Programm!"));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(frmTemplates::exists());
}

// No text, or blanks alone: neither "Übernehmen" nor "Vorlage speichern" takes it.
TEST_F(Recording, TheSaveRefusesAndWritesNothing) {
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
    mdlMain::ShowTemplateWindow();
    frmTemplates& window = frmTemplates::instance();
    const auto templates = [this] {
        return db().scalar("SELECT COUNT(*) FROM T_SysTemplates").toInt();
    };
    // Compared as a difference, because the table may hold templates before the test.
    const int templatesBefore = templates();
    for (const QString& blanks : {QString(), QString(" \t\r ")}) {
        SCOPED_TRACE("text: \"" + blanks.toStdString() + "\"");
        window.completion->setText(blanks);
        for (QPushButton* button : {window.cmdSaveAction, window.cmdSaveTemplate}) {
            SCOPED_TRACE(button->text().toStdString());
            // Each click must bring exactly one more message. Checking the text alone could be
            // satisfied by the message of an earlier click.
            const int shown = answers->count();
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(answers->count(), shown + 1);
            EXPECT_EQ(answers->shown().last().texts.join("").trimmed().toStdString(),
                      "Sie müssen eine Tätigkeit hinterlegen!");
            EXPECT_TRUE(window.isVisible()) << "the window stays for the text";
        }
        EXPECT_TRUE(activities().isEmpty());
        EXPECT_EQ(templates(), templatesBefore);
    }

    // A project set activated while the window was open has no log to book into.
    mdlMain::ShowTemplateWindow();
    mdlMain::sgActiveProjectSet = "Alle";
    window.completion->setText("Code");
    window.cmdSaveAction->click();
    EXPECT_TRUE(messages().contains("In einer Projektgruppe ist dies nicht möglich!"));
    EXPECT_TRUE(activities().isEmpty());
    // The refused save must leave the sort direction as it was, although it stops part way.
    EXPECT_EQ(mdlMain::bgDateASC, true);

    // An activity recorded meanwhile that ends with the newest program booking comes after it:
    // there is nothing left to book.
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::ShowTemplateWindow();
    // Added while the window is open, so the check made at opening is out of date. The save has to
    // look at the log again, or the hour from 09:00 to 10:00 would be booked twice.
    add({"T", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20, "Vorher"});
    window.completion->setText("Code");
    window.cmdSaveAction->click();
    EXPECT_TRUE(messages().contains(kNothing)) << messages().toStdString();
    EXPECT_EQ(activities(), QStringList{"12.03.2025 09:00:00-10:00:00 01:00:00 20 Vorher"});
}

// With the filter on "Editor" the booking of "Mail" from 10:00 to 11:00 is not seen, so the
// activity ends at 10:00 with 20.
TEST_F(Recording, ASaveKeepsTheListsOrderAndAFilteredNewestEntry) {
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20, "Editor"});
    add({"P", "12.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 20, "Mail"});
    // Direction, order and filter are set to recognizable values before the booking, so a save
    // that changes them for its own work and does not restore them is noticed.
    mdlMain::bgDateASC = false;
    mdlMain::sgOrderBy = "dAmount DESC";
    mdlMain::sgFilterValue = "Editor";
    record("Code");
    EXPECT_EQ(activities(), QStringList{"12.03.2025 09:00:00-10:00:00 01:00:00 20 Code"})
        << "the newest entry that passes the filter ends it";
    EXPECT_FALSE(mdlMain::bgDateASC);
    EXPECT_EQ(mdlMain::sgOrderBy, "dAmount DESC");
    EXPECT_EQ(mdlMain::sgFilterValue, "Editor");
}

// A save recalculates the new activity's day only: an activity of another day keeps its stored
// values, even where a recalculation of the whole project would change them.
TEST_F(Recording, ASaveRecalculatesOnlyTheNewActivitysDay) {
    add({"P", "05.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
    // The stored 02:00:00 and 99 do not fit the day's program time of one hour at 20, so a
    // recalculation of 05.03. would visibly change this row.
    add({"T", "05.03.2025", "08:00:00 Uhr", "10:00:00 Uhr", "02:00:00", 99, "Alt"});
    add({"P", "12.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 20});
    record("Neu");
    EXPECT_EQ(activities(), (QStringList{"05.03.2025 08:00:00-10:00:00 02:00:00 99 Alt",
                                         "12.03.2025 09:00:00-10:00:00 01:00:00 20 Neu"}));
}

} // namespace
