/*
 * Opens the date picker from the filter window's two date buttons and checks where a chosen day
 * goes. The button sets the picker's mode, a day click writes into that mode's field and closes
 * the picker, and breaking off closes it with the field unchanged. RegionScope fixes the German
 * format and the clock at 10 March 2026.
 */
#include "booking/frmCalendar.h"
#include "mainwindow/filter/frmFilter.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 5, 30));

QString shownMonth(const frmCalendar& calendar) {
    return calendar.PopupMonth->currentText() + " " + calendar.PopupYear->currentText();
}

class CalendarForTheFilter : public FreshDatabase {
protected:
    // instance() builds a missing window, so exists() is asked first to avoid creating one just to
    // delete it.
    void TearDown() override {
        if (frmCalendar::exists())
            delete &frmCalendar::instance();
        if (frmFilter::exists())
            delete &frmFilter::instance();
        FreshDatabase::TearDown();
    }
};

TEST_F(CalendarForTheFilter, ADayGoesIntoTheFieldOfTheModeAndClosesThePicker) {
    RegionScope region(RegionScope::german(), kNow);
    frmFilter& filter = frmFilter::instance();
    filter.txtDate1->setText("01.01.2020");
    filter.cmdDate2->click();
    ASSERT_TRUE(frmCalendar::exists());
    frmCalendar& calendar = frmCalendar::instance();
    EXPECT_EQ(calendar.sMode, "FilterDate2");
    calendar.Event_Activate();
    // The month follows the clock, 10 March 2026, and not the January 2020 in the other field.
    EXPECT_EQ(shownMonth(calendar), "März 2026") << "the field's own date is not passed";
    calendar.PushButton2->click();
    calendar.BevelButton1(0)->click(); // Sunday 1 February 2026
    EXPECT_EQ(filter.txtDate2->text(), "01.02.2026");
    EXPECT_EQ(filter.txtDate1->text(), "01.01.2020");
    EXPECT_FALSE(frmCalendar::exists());

    filter.cmdDate1->click();
    frmCalendar::instance().cmdBreak->click();
    EXPECT_EQ(filter.txtDate1->text(), "01.01.2020");
    EXPECT_FALSE(frmCalendar::exists());
    // A fresh picker has the empty mode again.
    EXPECT_TRUE(frmCalendar::instance().sMode.isEmpty());
}

} // namespace
