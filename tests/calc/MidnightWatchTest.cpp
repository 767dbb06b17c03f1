#include "calc/TextCompletion.h"
#include "calc/frmTemplates.h"
#include "calc/mdlMain_activitywindow.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "recording/RecordingFixture.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "view/MainView.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class MidnightWatch : public RecordingFixture {
protected:
    // The manual watch started at 23:00 on 10.03.2026 and the first tick of the next day, at
    // 00:00:02, which splits it.
    void watchIntoTheNewDay() {
        mdlMain::bgAutomaticTime = false;
        mdlMain::ShowControlWindow(false);
        setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 0, 0)));
        mdlMain::igActiveDay = 10;
        frmControlWindow::instance().cmdStartStop->click();
        setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 2)));
        frmControlWindow::instance().tiRecordCurrentProcess_Action();
    }
};

// The watch running through midnight: the old day's part keeps its own day and times in the
// activity window while the watch goes on with the new day, whether its text is booked at once or
// only after the next stop.
TEST_F(MidnightWatch, AWatchThroughMidnightBooksEachDayWithItsOwnTimes) {
    const QList<Booking> expected{
        {0, "Webseite", "Nachtarbeit", "10.03.2026", "23:00:00 Uhr", "23:59:59 Uhr", "00:59:59"},
        {0, "Webseite", "Nachtarbeit", "11.03.2026", "00:00:02 Uhr", "00:30:00 Uhr", "00:29:58"}};
    for (const bool confirmedAtMidnight : {true, false}) {
        SCOPED_TRACE(confirmedAtMidnight ? "confirmed at midnight" : "confirmed after the stop");
        db().execute("DELETE FROM T_SysActionLog");
        watchIntoTheNewDay();
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
        frmTemplates::instance().completion->setText("Nachtarbeit");
        if (confirmedAtMidnight)
            frmTemplates::instance().cmdSaveAction->click();
        at(0, 30, 0);
        frmControlWindow::instance().tiRecordCurrentProcess_Action();
        frmControlWindow::instance().cmdStartStop->click();
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
        if (confirmedAtMidnight)
            frmTemplates::instance().completion->setText("Nachtarbeit");
        EXPECT_EQ(frmTemplates::instance().completion->Text(), "Nachtarbeit");
        frmTemplates::instance().cmdSaveAction->click();
        QList<Booking> booked = bookings();
        for (Booking& booking : booked)
            booking.key = 0;
        EXPECT_EQ(booked, expected);
    }
}

// A main list whose only row, a booking of the given kind, is selected.
class SelectedRow {
public:
    explicit SelectedRow(const QString& kind) {
        list.setColumns(8, 6);
        list.AddRow({"Porto", "10.03.2026", "-", "-", "00:00:00", "5,00", "4711", ""});
        list.setRowTag(0, kind);
        list.setListIndex(0);
        MainView::set({.exists = [] { return true; },
                       .list = [this] { return &list; },
                       .listIndex = [] { return 0; }});
    }
    ~SelectedRow() { MainView::set({}); }

private:
    fw::ListBox list;
};

// The old day's part of a watch running through midnight reaches the activity window whatever row
// of the main list is selected: the watch never books the selected row.
TEST_F(MidnightWatch, AWatchThroughMidnightIsBookedWhateverTheMainListHasSelected) {
    for (const char* kind : {"Cost", "Exchange", "Action"}) {
        SCOPED_TRACE(kind);
        db().execute("DELETE FROM T_SysActionLog");
        const SelectedRow selected{QString::fromLatin1(kind)};
        watchIntoTheNewDay();
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
        frmTemplates::instance().completion->setText("Nachtarbeit");
        frmTemplates::instance().cmdSaveAction->click();
        QList<Booking> booked = bookings();
        ASSERT_EQ(booked.size(), 1);
        booked[0].key = 0;
        EXPECT_EQ(booked[0], (Booking{0, "Webseite", "Nachtarbeit", "10.03.2026", "23:00:00 Uhr",
                                      "23:59:59 Uhr", "00:59:59"}));
        EXPECT_EQ(frmControlWindow::instance().cmdStartStop->text(), "Stop");
        frmControlWindow::instance().cmdStartStop->click();
        if (frmTemplates::exists())
            frmTemplates::instance().cmdBreak->click();
    }
}

// Recording splits the program time at midnight by itself; the first activity after it books
// the new day and the old day's part up to its last second, and an activity of the next morning
// books the new day alone: the old day keeps exactly one activity, up to 23:59:59.
TEST_F(MidnightWatch, AnActivityOfTheNextMorningLeavesTheOldDayItsOneActivity) {
    const auto switchTo = [this](const QString& program, const QDateTime& moment) {
        setNow(moment);
        probe->show(program);
        tick();
    };
    // The user comes to the program to write down what was done.
    const auto recordActivity = [this](const QString& text) {
        probe->show("kv-horatally", "KV-Horatally", true);
        tick();
        mdlMain::ShowTemplateWindow();
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
        frmTemplates::instance().completion->setText(text);
        frmTemplates::instance().cmdSaveAction->click();
    };
    mdlMain::igActiveDay = 10;
    switchTo("gedit", QDateTime(QDate(2026, 3, 10), QTime(22, 0, 0)));
    at(23, 59, 58);
    tick();
    setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 1)));
    tick();
    at(0, 30, 0);
    recordActivity("Nachtarbeit");
    switchTo("gedit", QDateTime(QDate(2026, 3, 11), QTime(8, 0, 0)));
    at(9, 0, 0);
    recordActivity("Morgens");

    QList<Booking> activities;
    for (Booking booking : bookings()) {
        booking.key = 0;
        if (booking.text == "Nachtarbeit" || booking.text == "Morgens")
            activities << booking;
    }
    EXPECT_EQ(activities, (QList<Booking>{{0, "Webseite", "Nachtarbeit", "11.03.2026",
                                           "00:00:01 Uhr", "00:30:00 Uhr", "00:29:59"},
                                          {0, "Webseite", "Nachtarbeit", "10.03.2026",
                                           "22:00:00 Uhr", "23:59:59 Uhr", "01:59:59"},
                                          {0, "Webseite", "Morgens", "11.03.2026", "08:00:00 Uhr",
                                           "09:00:00 Uhr", "01:00:00"}}));
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
}

} // namespace
