#include "booking/SeriesFixture.h"
#include "booking/frmAddEntrys.h"
#include "mainwindow/frmMainMenu.h"

#include "booking/DayCheckBox.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class SeriesInTheMainList : public SeriesFixture {
protected:
    void TearDown() override {
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        SeriesFixture::TearDown();
    }
};

// A confirmed series refills the main list, even when its days wrote nothing.
TEST_F(SeriesInTheMainList, ASeriesOfUntickedDaysStillRefillsTheMainList) {
    frmAddEntrys& w = open();
    w.txtFrom->setText("09.03.2026");
    w.txtTo->setText("13.03.2026");
    w.txtProgram->setPlainText("Projekttag");
    w.txtStartTime->setText("08:00:00 Uhr");
    w.txtEndTime->setText("09:00:00 Uhr");
    w.txtTime->setText("01:00:00");
    w.chkDay(7)->setChecked(true); // Saturday and Sunday, outside the period's weekdays
    w.chkDay(1)->setChecked(true);
    w.cmdAdd->click();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_TRUE(frmMainMenu::exists());
}

} // namespace
